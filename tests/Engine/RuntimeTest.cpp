/*
 * Checks the order of work within one frame, and how the runtime handles failing stages, quit
 * requests and the final save. Components, routines, stages and the scene builder append to one
 * shared list, whose contents are then compared with the expected sequence. Stages are kept by the
 * runtime and not by the test, so the fixture remembers their ids and removes them afterwards.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Loop/Time.h"
#include "Engine/Routines/WaitForEndOfFrame.h"
#include "Engine/Routines/WaitForNextFrame.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using Engine::FrameStage;
using Engine::GameObject;
using Engine::Ref;
using Engine::Runtime;
using Steps = std::vector<std::string>;

namespace {

// A function-local static, so components and callbacks can reach the list without a pointer to the
// test. It outlives each test and must be cleared in SetUp.
Steps& Order()
{
    static Steps order;
    return order;
}

// Records its destroy step.
class DestroyRecorder : public Engine::Component {
protected:
    void OnDestroy() override { Order().push_back("destroy"); }
};

// Records its frame steps; its update destroys another object and asks for a scene load, so
// every step of one frame shows up.
class FrameRecorder : public Engine::Component {
public:
    Ref<GameObject> doomed;

    static Engine::Routine BothFrameWaits()
    {
        co_await Engine::WaitForNextFrame();
        Order().push_back("routine");
        co_await Engine::WaitForEndOfFrame();
        Order().push_back("end of frame");
    }

protected:
    void Start() override { Order().push_back("start"); }
    void Update() override
    {
        Order().push_back("update");
        // Both this and the scene load are only requested here. They are carried out once the
        // end-of-frame routines have run: first the destroy step, then the builder.
        Destroy(doomed);
        Engine::SceneManager::LoadScene("RuntimeTest.Next");
    }
    void LateUpdate() override { Order().push_back("late update"); }
};

// Writes a preference only when it is torn down.
class SavesOnDestroy : public Engine::Component {
protected:
    void OnDestroy() override { Engine::PlayerPrefs::SetInt("runtime_test_key", 7); }
};

class RuntimeTest : public EngineTest::EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        Order().clear();
    }
    void TearDown() override
    {
        // A stage left behind would go on running in later tests and write into their list.
        for (const int stage : _stages) {
            Runtime::RemoveStage(stage);
        }
        EngineTestFixture::TearDown();
    }

    void RecordStage(FrameStage stage, const std::string& name)
    {
        // The name is captured by value because the callback runs long after this call has
        // returned.
        _stages.push_back(Runtime::AddStage(stage, [name] { Order().push_back(name); }));
    }

    std::vector<int> _stages;
};

TEST_F(RuntimeTest, OneFrameRunsItsStepsInTheDocumentedOrder)
{
    Engine::SceneManager::RegisterScene("RuntimeTest.Next", [] { Order().push_back("scene built"); });
    // Added in the reverse of the order in which they run, so the result shows that the FrameStage
    // value sets the order and not the time of adding.
    RecordStage(FrameStage::Draw, "draw");
    RecordStage(FrameStage::Tweens, "tweens");
    RecordStage(FrameStage::Input, "input");
    Ref<FrameRecorder> recorder = GameObject::Create("Recorder")->AddComponent<FrameRecorder>();
    recorder->doomed = GameObject::Create("Doomed");
    recorder->doomed->AddComponent<DestroyRecorder>();
    recorder->StartRoutine(FrameRecorder::BothFrameWaits());
    Engine::MainThreadQueue::Post([] { Order().push_back("main-thread queue"); });

    Frames(1);
    EXPECT_EQ(Order(), (Steps{"input", "main-thread queue", "start", "update", "routine", "late update", "tweens", "draw",
                           "end of frame", "destroy", "scene built"}));
}

TEST_F(RuntimeTest, ThrowingStageIsLoggedAndTheFrameGoesOn)
{
    _stages.push_back(Runtime::AddStage(FrameStage::Tweens, [] { throw std::runtime_error("stage failed"); }));
    // Draw comes after Tweens in a frame, so "draw" in the list shows that the exception ended
    // only its own stage.
    RecordStage(FrameStage::Draw, "draw");
    Frames(1);
    EXPECT_TRUE(LogContains("stage failed"));
    EXPECT_EQ(Order(), (Steps{"draw"}));
}

TEST_F(RuntimeTest, RunStopsWhenQuitIsRequested)
{
    _stages.push_back(Runtime::AddStage(FrameStage::Input, [] {
        if (Engine::Time::FrameCount() == 3) {
            Runtime::RequestQuit();
        }
    }));
    // The first frame has count 1, so the request comes in the third, and that frame is counted in
    // the result. 100 is just the upper limit.
    EXPECT_EQ(Runtime::Run(100), 3);
    // The request stays in force, so a second Run returns before its first frame.
    EXPECT_EQ(Runtime::Run(100), 0);
}

TEST_F(RuntimeTest, QuitSavesWhatTheDestroyStepsWrote)
{
    // The process id keeps test processes that run side by side out of each other's folders, and a
    // leftover from an earlier process with the same id is removed first.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("kelvaro-runtime-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    Engine::PlayerPrefs::Open(directory);
    GameObject::Create("Saver")->AddComponent<SavesOnDestroy>();

    // The 7 is written only while the objects are torn down, so Quit has to save after that.
    // Saving first would lose it.
    Runtime::Quit();
    // Opening the folder again reads the values from disk, not those still in memory.
    Engine::PlayerPrefs::Open(directory);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("runtime_test_key"), 7);

    // Moves the preferences off the folder before it is deleted, so later tests do not write
    // there.
    Engine::PlayerPrefs::OpenInMemory();
    std::filesystem::remove_all(directory);
}

} // namespace
