/*
 * Checks the order in which components receive their callbacks, from waking through frames to
 * pause, quit and destruction. LifecycleTrace records its steps under the object's name, and small
 * components defined here cover values seen in Awake or Start, exceptions and self-destruction.
 * Awake and OnEnable run inside AddComponent, or after the builder when a scene is being built,
 * while Start waits for a frame. Tests therefore compare the trace before and after each Frames
 * call.
 */
#include "Support/LifecycleFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"

#include <stdexcept>

using Engine::GameObject;
using Engine::Ref;
using EngineTest::LifecycleTrace;
using Steps = std::vector<std::string>;

namespace {

using LifecycleTest = EngineTest::LifecycleFixture;

// Reads, in its Start, a value that a later-added component sets in its Awake.
class Reader : public Engine::Component {
public:
    Ref<class Writer> writer;
    // Stays -1 if Start never runs. Start stores -2 if it finds no writer, so the two failures can
    // be told apart.
    int seenInStart = -1;

protected:
    void Start() override;
};

class Writer : public Engine::Component {
public:
    int value = 0;

protected:
    void Awake() override { value = 42; }
};

// Defined here because it reads a member of Writer, which must be a complete type by then.
void Reader::Start() { seenInStart = writer ? writer->value : -2; }

// A field set by a scene builder after AddComponent must be visible in Awake.
class FieldInAwake : public Engine::Component {
public:
    int configured = 0;
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = configured; }
};

class ThrowsInUpdate : public Engine::Component {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

// The duplicate-singleton pattern: a second instance destroys its own object while waking.
class SelfDestroying : public LifecycleTrace {
protected:
    void Awake() override
    {
        // The base records the Awake step first, so the trace shows that waking began before the
        // object was marked for destruction.
        LifecycleTrace::Awake();
        Destroy(GetGameObject());
    }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponent)
{
    Ref<GameObject> object = GameObject::Create("A");
    object->AddComponent<LifecycleTrace>();
    EXPECT_EQ(LifecycleTrace::StepsOf("A"), (Steps{"Awake", "OnEnable"}));

    Frames(2);
    // Start runs once, ahead of the first Update, and the second frame adds just the two update
    // steps.
    EXPECT_EQ(LifecycleTrace::StepsOf("A"), (Steps{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsAfterEveryComponentAddedBeforeTheFrameHasWoken)
{
    Ref<GameObject> object = GameObject::Create("A");
    Ref<Reader> reader = object->AddComponent<Reader>();
    // The reader is added first, so its Start can see 42 only if it waits until the writer has
    // woken.
    reader->writer = GameObject::Create("B")->AddComponent<Writer>();
    Frames(1);
    EXPECT_EQ(reader->seenInStart, 42);
}

TEST_F(LifecycleTest, SceneBuiltComponentsWakeAfterTheBuilderAndStartBeforeTheirFirstUpdate)
{
    Ref<FieldInAwake> configured;
    Engine::SceneManager::RegisterScene("LifecycleScene", [&] {
        GameObject::Create("A")->AddComponent<LifecycleTrace>();
        configured = GameObject::Create("B")->AddComponent<FieldInAwake>();
        configured->configured = 7;
        // Nothing may wake while the builder is still running. That delay is what lets the field
        // set after AddComponent reach Awake as 7.
        EXPECT_TRUE(LifecycleTrace::Trace().empty());
    });
    Engine::SceneManager::LoadSceneNow("LifecycleScene");
    EXPECT_EQ(configured->seenInAwake, 7);
    // Loading wakes the objects but runs no frame, so Start is still to come.
    EXPECT_EQ(LifecycleTrace::StepsOf("A"), (Steps{"Awake", "OnEnable"}));
    Frames(1);
    EXPECT_EQ(LifecycleTrace::StepsOf("A"), (Steps{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdateUntilEnabled)
{
    Ref<LifecycleTrace> trace = GameObject::Create("A")->AddComponent<LifecycleTrace>();
    // Disabled before any frame has run, so Start stays due. It comes after the second OnEnable,
    // in the first frame that finds the component enabled.
    trace->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(LifecycleTrace::StepsOf("A"), (Steps{"Awake", "OnEnable", "OnDisable"}));

    trace->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(LifecycleTrace::StepsOf("A"), (Steps{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated)
{
    Ref<GameObject> parent = GameObject::Create("P");
    parent->SetActive(false);
    Ref<GameObject> child = GameObject::Create("C");
    // Parented before the component is added, so AddComponent already finds the object inactive in
    // its hierarchy and postpones Awake.
    child->GetTransform()->SetParent(parent->GetTransform());
    child->AddComponent<LifecycleTrace>();
    Frames(1);
    EXPECT_TRUE(LifecycleTrace::StepsOf("C").empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(LifecycleTrace::StepsOf("C"), (Steps{"Awake", "OnEnable"}));
    // Switched off again before a frame could run, so the trace gains OnDisable but neither Start
    // nor an update.
    parent->SetActive(false);
    Frames(1);
    EXPECT_EQ(LifecycleTrace::StepsOf("C"), (Steps{"Awake", "OnEnable", "OnDisable"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachDisabledComponentsAndInactiveObjects)
{
    Ref<LifecycleTrace> disabled = GameObject::Create("Disabled")->AddComponent<LifecycleTrace>();
    disabled->SetEnabled(false);
    Ref<GameObject> inactive = GameObject::Create("Inactive");
    inactive->AddComponent<LifecycleTrace>();
    inactive->SetActive(false);
    LifecycleTrace::Trace().clear();

    Engine::Runtime::SetApplicationPaused(true);
    Engine::Runtime::SetApplicationPaused(false);
    Engine::Runtime::Quit();

    // No OnDisable comes before OnDestroy, because both components had already been disabled
    // before the trace was cleared.
    EXPECT_EQ(LifecycleTrace::StepsOf("Disabled"), (Steps{"Pause", "Resume", "Quit", "OnDestroy"}));
    EXPECT_EQ(LifecycleTrace::StepsOf("Inactive"), (Steps{"Pause", "Resume", "Quit", "OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectDestroyedWhileWakingTakesNoFurtherStepsButItsDestroyStep)
{
    GameObject::Create("Dup")->AddComponent<SelfDestroying>();
    Frames(1);
    // The object is already pending when Awake returns, so OnEnable is skipped, and with it the
    // matching OnDisable.
    EXPECT_EQ(LifecycleTrace::StepsOf("Dup"), (Steps{"Awake", "OnDestroy"}));
    EXPECT_FALSE(GameObject::Find("Dup"));
}

TEST_F(LifecycleTest, ThrowingStepIsLoggedAndOtherComponentsStillRun)
{
    GameObject::Create("Broken")->AddComponent<ThrowsInUpdate>();
    // Created after the throwing component, and still expected to get both frames in full: an
    // exception ends the step that threw, not the frame.
    GameObject::Create("A")->AddComponent<LifecycleTrace>();
    Frames(2);
    EXPECT_TRUE(LogContains("update failed"));
    EXPECT_EQ(LifecycleTrace::StepsOf("A"), (Steps{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    class Spawner : public Engine::Component {
    protected:
        void Update() override
        {
            // Spawns a single object. Without the flag the second frame would create another Late
            // and add its steps under the same name.
            if (!_spawned) {
                _spawned = true;
                GameObject::Create("Late")->AddComponent<LifecycleTrace>();
            }
        }

    private:
        bool _spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Frames(1);
    // AddComponent wakes the newcomer in the middle of the frame, but that frame gives it neither
    // Start nor LateUpdate.
    EXPECT_EQ(LifecycleTrace::StepsOf("Late"), (Steps{"Awake", "OnEnable"}));
    Frames(1);
    EXPECT_EQ(LifecycleTrace::StepsOf("Late"), (Steps{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentAddedToAnObjectWhoseComponentsTakeNoFrameStepsGetsItsOwn)
{
    const Ref<GameObject> quiet = GameObject::Create("Quiet");
    quiet->AddComponent<Writer>();
    // Writer overrides Awake alone, so these frames pass with no frame step for the object. The
    // component added afterwards must still be picked up.
    Frames(2);
    quiet->AddComponent<LifecycleTrace>();
    Frames(1);
    EXPECT_EQ(LifecycleTrace::StepsOf("Quiet"), (Steps{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

} // namespace
