#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Support/LogRecorder.h"
#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::AtomicFile;
using Engine::PlayerPrefs;

AtomicFile::WriteStep crashAt = AtomicFile::WriteStep::TemporaryOpened;

// The process dies on the spot, as in a crash: no destructors, no flushing, no clean-up.
void DieAtTheChosenStep(AtomicFile::WriteStep step)
{
    if (step == crashAt) {
        ::_exit(0);
    }
}

const std::string Payload(64 * 1024, 'p');

void StoreGeneration(int generation)
{
    PlayerPrefs::SetInt("generation", generation);
    PlayerPrefs::SetString("payload", std::to_string(generation) + Payload);
}

// A save is stopped at each of its steps in a child process; the store that is opened afterwards
// must be the old one whole up to the rename, and the new one whole from it on.
TEST(PlayerPrefsCrash, SaveStoppedAtEveryStepLeavesTheOldOrTheNewStoreWhole)
{
    for (int index = 0; index < AtomicFile::WriteStepCount; ++index) {
        const auto step = static_cast<AtomicFile::WriteStep>(index);
        SCOPED_TRACE("crash after step " + std::to_string(index));
        EngineTest::TempDirectory dir;
        EngineTest::LogRecorder log;
        PlayerPrefs::Open(dir.Path());
        StoreGeneration(1);
        ASSERT_TRUE(PlayerPrefs::Save());

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            crashAt = step;
            AtomicFile::SetStepHookForTests(DieAtTheChosenStep);
            StoreGeneration(2);
            PlayerPrefs::Save();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the save never reached the step";

        PlayerPrefs::Open(dir.Path());
        const int expected = index >= static_cast<int>(AtomicFile::WriteStep::Renamed) ? 2 : 1;
        EXPECT_EQ(PlayerPrefs::GetInt("generation"), expected);
        EXPECT_TRUE(PlayerPrefs::GetString("payload") == std::to_string(expected) + Payload);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
        // What the dead save left behind is gone, and nothing else is in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
        PlayerPrefs::OpenInMemory();
    }
}

} // namespace
