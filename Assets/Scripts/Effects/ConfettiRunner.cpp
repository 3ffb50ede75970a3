#include "Effects/ConfettiRunner.h"
