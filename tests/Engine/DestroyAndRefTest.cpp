/*
 * Checks when objects and components die and what a Ref to them reports afterwards. Destroy marks
 * its target and leaves the removal to the end of the frame, while DestroyImmediate removes it
 * before returning. The tests therefore look at the same Refs before and after Frames(1), and read
 * the order of the last callbacks from the steps that LifecycleTrace records by object name.
 */
#include "Support/LifecycleFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/ObjectRegistry.h"

#include <unordered_set>

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using EngineTest::LifecycleTrace;
using Steps = std::vector<std::string>;

namespace {

class DestroyAndRefTest : public EngineTest::LifecycleFixture {
protected:
    static Ref<GameObject> ChildOf(const Ref<GameObject>& parent, const std::string& name)
    {
        Ref<GameObject> child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform());
        return child;
    }
};

class Marker : public Engine::Component {};
// Derives from Marker so that lookups and Ref conversions can be tried through a base type.
class SpecialMarker : public Marker {};

// AddComponent reads this tuple and adds a Marker when the object has none yet.
class NeedsMarker : public Engine::Component {
public:
    using RequiredComponents = std::tuple<Marker>;
};

// Destroys another object at once from its Update, while the registry walks the objects.
class ImmediateKiller : public Engine::Component {
public:
    Ref<GameObject> victim;

protected:
    void Update() override { DestroyImmediate(victim); }
};

TEST_F(DestroyAndRefTest, DestroyTakesEffectAtTheEndOfTheFrame)
{
    Ref<GameObject> parent = GameObject::Create("Parent");
    Ref<GameObject> child = ChildOf(parent, "Child");
    child->AddComponent<LifecycleTrace>();
    Ref<LifecycleTrace> trace = child->GetComponent<LifecycleTrace>();
    Frames(1);

    Object::Destroy(child);
    // Until the frame ends the Ref stays valid and the parent still counts the child. The pending
    // mark already reaches the child's components.
    EXPECT_TRUE(child);
    EXPECT_TRUE(child->IsPendingDestroy());
    EXPECT_TRUE(trace->IsPendingDestroy());
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1);

    // Drops the steps of the first frame so that the check below sees just those of the last one.
    LifecycleTrace::Trace().clear();
    Frames(1);
    EXPECT_FALSE(child);
    EXPECT_FALSE(trace);
    // A Ref to a destroyed object equals nullptr, although nobody assigned null to it.
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    // Pending objects skip their last frame's updates but still get both end steps.
    EXPECT_EQ(LifecycleTrace::StepsOf("Child"), (Steps{"OnDisable", "OnDestroy"}));
}

TEST_F(DestroyAndRefTest, DestroyingAnObjectDestroysItsDescendants)
{
    Ref<GameObject> root = GameObject::Create("Root");
    Ref<GameObject> child = ChildOf(root, "Child");
    Ref<GameObject> grandchild = ChildOf(child, "Grandchild");
    for (const Ref<GameObject>& object : {root, child, grandchild}) {
        object->AddComponent<LifecycleTrace>();
    }
    Object::Destroy(root);
    Frames(1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    for (const char* name : {"Root", "Child", "Grandchild"}) {
        const Steps steps = LifecycleTrace::StepsOf(name);
        // Guards the end() - 2 below, which needs at least two recorded steps.
        ASSERT_GE(steps.size(), 2u) << name;
        EXPECT_EQ((Steps{steps.end() - 2, steps.end()}), (Steps{"OnDisable", "OnDestroy"})) << name;
    }
    EXPECT_EQ(Engine::ObjectRegistry::Get().LiveObjectCount(), 0u);
}

TEST_F(DestroyAndRefTest, DestroyingAComponentKeepsItsObject)
{
    Ref<GameObject> object = GameObject::Create("A");
    Ref<Marker> marker = object->AddComponent<Marker>();
    Object::Destroy(marker);
    // A component waiting for its destruction can still be found on its object until the frame
    // ends.
    EXPECT_TRUE(object->GetComponent<Marker>());
    Frames(1);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(object->GetComponent<Marker>());
    EXPECT_TRUE(object);
}

TEST_F(DestroyAndRefTest, TransformCannotBeDestroyedAlone)
{
    Ref<GameObject> object = GameObject::Create("A");
    // An object can't exist without its transform, so the call is refused with a log line and
    // changes nothing.
    Object::DestroyImmediate(object->GetTransform());
    EXPECT_TRUE(object->GetTransform());
    EXPECT_TRUE(LogContains("cannot be destroyed"));
}

TEST_F(DestroyAndRefTest, ImmediateDestroyDuringTheUpdateWalkIsSafe)
{
    Ref<GameObject> victim = GameObject::Create("Victim");
    victim->AddComponent<LifecycleTrace>();
    Ref<ImmediateKiller> killer = GameObject::Create("Killer")->AddComponent<ImmediateKiller>();
    killer->victim = victim;
    // The killer runs after the victim in the first frame; a second victim after it:
    Ref<GameObject> later = GameObject::Create("Later");
    later->AddComponent<LifecycleTrace>();
    // Frame one removes an object the walk has already passed, and frame two, with the new target,
    // one it has yet to reach. Neither may upset the walk.
    Frames(1);
    killer->victim = later;
    Frames(1);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(later);
    EXPECT_TRUE(killer);
}

TEST_F(DestroyAndRefTest, RefConvertsComparesAndHashesByTarget)
{
    Ref<GameObject> object = GameObject::Create("A");
    Ref<SpecialMarker> special = object->AddComponent<SpecialMarker>();
    Ref<Marker> asBase = special;
    Ref<Engine::Component> asComponent = special;

    // Looking up the base type also finds the derived component, and both Refs compare equal
    // because they share a target.
    EXPECT_EQ(asBase, object->GetComponent<Marker>());
    EXPECT_EQ(Engine::RefCast<SpecialMarker>(asComponent), special);
    // The component isn't a Transform, so the cast gives an empty Ref instead of failing.
    EXPECT_FALSE(Engine::RefCast<Engine::Transform>(asComponent));
    // A second Marker on the same object is a different target, so the Refs differ.
    EXPECT_NE(asBase, Ref<Marker>(object->AddComponent<Marker>()));
    EXPECT_EQ(Ref<Marker>(), nullptr);

    std::unordered_set<Ref<Marker>> set{asBase};
    // The argument converts to Ref<Marker>, which must hash like the stored Ref to the same
    // component.
    EXPECT_TRUE(set.contains(special));

    // Destroying the object takes its components along, so the Refs of both static types go dead
    // together, and casting a dead one yields an empty Ref.
    Object::DestroyImmediate(object);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(asBase.Get(), nullptr);
    EXPECT_EQ(asComponent, nullptr);
    EXPECT_FALSE(Engine::RefCast<SpecialMarker>(asComponent));
}

#ifndef NDEBUG
TEST_F(DestroyAndRefTest, DereferencingADeadRefAssertsInDebugBuilds)
{
    Ref<GameObject> object = GameObject::Create("A");
    Object::DestroyImmediate(object);
    // EXPECT_DEATH runs the access in a child process and looks for the word in its stderr. The
    // surrounding guard is needed because asserts vanish when NDEBUG is defined.
    EXPECT_DEATH((void)object->Name(), "destroyed");
}
#endif

TEST_F(DestroyAndRefTest, RequiredCompanionsAreAddedOnce)
{
    Ref<GameObject> object = GameObject::Create("A");
    object->AddComponent<NeedsMarker>();
    object->AddComponent<NeedsMarker>();
    // The second NeedsMarker finds the Marker brought in by the first. NeedsMarker itself may
    // appear twice, so the limit applies to the companion alone.
    EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(object->GetComponents<NeedsMarker>().size(), 2u);
}

} // namespace
