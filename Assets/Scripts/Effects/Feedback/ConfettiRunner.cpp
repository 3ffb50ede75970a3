#include "Effects/Feedback/ConfettiRunner.h"
