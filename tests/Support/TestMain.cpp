#include "Scenes/RegisterGame.h"

#include <gtest/gtest.h>

// Every test program sees the game's scenes and start-up hooks, as the game does.
int main(int argc, char** argv)
{
    Kelvaro::Scenes::RegisterGame();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
