/*
 * Checks when scenes are swapped, which objects outlive the swap and how startup hooks fit around
 * the first load. A scene is a name with a builder function; loading it runs the builder, and the
 * objects made there record their lifecycle steps under their own names. LoadSceneNow takes effect
 * within the call, while LoadScene waits for the end of the running frame, so the tests step a
 * frame before they look at the result.
 */
#include "Support/LifecycleFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Objects/StartupHooks.h"

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Engine::SceneManager;
using Engine::StartupPhase;
using EngineTest::LifecycleTrace;
using Steps = std::vector<std::string>;

namespace {

class SceneTest : public EngineTest::LifecycleFixture {
protected:
    void SetUp() override
    {
        LifecycleFixture::SetUp();
        // Registering only stores the builder; no object exists until the scene is loaded.
        SceneManager::RegisterScene("SceneTest.First", [] {
            GameObject::Create("FirstObject")->AddComponent<LifecycleTrace>();
        });
        SceneManager::RegisterScene("SceneTest.Second", [] {
            GameObject::Create("SecondObject")->AddComponent<LifecycleTrace>();
        });
    }
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndKeepsOnlySurvivors)
{
    SceneManager::LoadSceneNow("SceneTest.First");
    Ref<GameObject> survivor = GameObject::Create("Survivor");
    Ref<GameObject> survivorChild = GameObject::Create("SurvivorChild");
    survivorChild->GetTransform()->SetParent(survivor->GetTransform());
    // The mark goes on the child and not on its parent, to show that it reaches up to the root of
    // the tree.
    Object::DontDestroyOnLoad(survivorChild);
    Ref<GameObject> first = GameObject::Find("FirstObject");
    Frames(1);

    SceneManager::LoadScene("SceneTest.Second");
    // LoadScene has only noted the request, so the old scene stays active and its objects stay
    // alive.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneTest.First");
    EXPECT_TRUE(first) << "still alive until the frame ends";
    Frames(1);

    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneTest.Second");
    EXPECT_FALSE(first);
    EXPECT_TRUE(survivor) << "marking a child keeps its whole root";
    EXPECT_TRUE(survivorChild);
    EXPECT_EQ(LifecycleTrace::StepsOf("FirstObject").back(), "OnDestroy");
    // The swap comes after this frame's updates, so the new object has been woken but not started.
    // Start and the update steps follow in the next frame.
    EXPECT_EQ(LifecycleTrace::StepsOf("SecondObject"), (Steps{"Awake", "OnEnable"}));
    Frames(1);
    EXPECT_EQ(LifecycleTrace::StepsOf("SecondObject"), (Steps{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(SceneTest, ObjectsABuilderMarksToSurviveStillWake)
{
    SceneManager::RegisterScene("SceneTest.WithService", [] {
        Ref<GameObject> service = GameObject::Create("Service");
        // Marked before the component is added, so the trace component joins an object that no
        // longer depends on the scene and must still be woken with the others.
        Object::DontDestroyOnLoad(service);
        service->AddComponent<LifecycleTrace>();
    });
    SceneManager::LoadSceneNow("SceneTest.WithService");
    EXPECT_EQ(LifecycleTrace::StepsOf("Service"), (Steps{"Awake", "OnEnable"}));
}

TEST_F(SceneTest, ObjectsMadeAtRunTimeBelongToTheActiveScene)
{
    SceneManager::LoadSceneNow("SceneTest.First");
    // Made outside a builder and not marked, so it goes away with the scene that was active when
    // it was created.
    Ref<GameObject> spawned = GameObject::Create("Spawned");
    SceneManager::LoadScene("SceneTest.Second");
    Frames(1);
    EXPECT_FALSE(spawned);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheCurrentOneStays)
{
    SceneManager::LoadSceneNow("SceneTest.First");
    // The request is turned down without tearing anything down: the old scene's name and its
    // objects are both still there after the frame.
    SceneManager::LoadScene("SceneTest.Missing");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneTest.First");
    EXPECT_TRUE(GameObject::Find("FirstObject"));
    EXPECT_TRUE(LogContains("SceneTest.Missing"));
}

TEST_F(SceneTest, BootRunsEachHookPhaseOnceAroundTheFirstSceneLoad)
{
    Engine::StartupHooks hooks;
    // The hooks hold references to this list, so they may run only while the test function is
    // active.
    Steps order;
    // Hooks are added out of phase order on purpose of the check: "after" comes first here and
    // last in the result, so the phase decides.
    hooks.Add(StartupPhase::AfterFirstSceneLoad, "after", [&] {
        order.push_back(GameObject::Find("FirstObject") ? "after (scene there)" : "after (no scene)");
    });
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "before", [&] {
        order.push_back("before");
        Object::DontDestroyOnLoad(GameObject::Create("Service_Auto"));
    });
    hooks.Add(StartupPhase::AfterCodeLoad, "code", [&] { order.push_back("code"); });
    // Shares its phase with "before". Its exception is logged, and Boot still loads the scene and
    // runs the last phase.
    hooks.Add(StartupPhase::BeforeFirstSceneLoad, "throws", [] { throw std::runtime_error("hook failed"); });

    Engine::Runtime::Boot("SceneTest.First", hooks);
    EXPECT_EQ(order, (Steps{"code", "before", "after (scene there)"}));
    EXPECT_TRUE(LogContains("hook failed"));

    // The phase has already run during Boot; if "before" ran again, the list would grow to four
    // entries.
    hooks.Run(StartupPhase::BeforeFirstSceneLoad);
    EXPECT_EQ(order.size(), 3u) << "each hook runs once";

    SceneManager::LoadScene("SceneTest.Second");
    Frames(1);
    // Created before the first scene was loaded, and through its mark it outlives both that load
    // and the swap to the second scene.
    EXPECT_TRUE(GameObject::Find("Service_Auto"));
}

TEST_F(SceneTest, EmptySceneNameBuildsNothing)
{
    Engine::StartupHooks hooks;
    Engine::Runtime::Boot("", hooks);
    Frames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

} // namespace
