/*
 * Checks the transform hierarchy: how local placement becomes world placement and back, what
 * reparenting keeps, how siblings are ordered, and how active state and component searches follow
 * the tree. It also covers swapping a plain transform for a derived one, which must take over the
 * old one's place. The helper builds a named object under an optional parent, and most tests then
 * change the tree and read it back through the references they hold.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Objects/GameObject.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

namespace {

class TransformTest : public EngineTest::EngineTestFixture {
protected:
    // Parents without keeping the world placement, so the new transform's local values stay at
    // their defaults whatever the parent's placement. With no parent given it stays at the top
    // level.
    static Ref<Transform> Make(const std::string& name, const Ref<Transform>& parent = {})
    {
        Ref<Transform> transform = GameObject::Create(name)->GetTransform();
        transform->SetParent(parent, false);
        return transform;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A transform with its own placement, standing in for a UI rectangle.
class OffsetTransform : public Transform {
public:
    // The shift is added after the base mapping, so the inverse below has to take it off before
    // the base inverse; any other order would not bring a scaled or rotated point back.
    Vector3 LocalToParent(Vector3 localPoint) const override { return Transform::LocalToParent(localPoint) + Vector3(100, 0, 0); }
    Vector3 ParentToLocal(Vector3 parentPoint) const override { return Transform::ParentToLocal(parentPoint - Vector3(100, 0, 0)); }
};

TEST_F(TransformTest, WorldPlacementComposesScaleRotationAndTranslation)
{
    struct Case {
        Vector3 parentPosition;
        float parentRotation;
        Vector3 parentScale;
        Vector3 childLocal;
        Vector3 expectedWorld;
    };
    // Scale is applied first, then rotation, then translation. In the last case (1, 1) doubles to
    // (2, 2), turns by 180 degrees to (-2, -2) and moves by (1, 2) to (-1, 0).
    const Case cases[] = {
        {{10, 0, 0}, 0, {1, 1, 1}, {5, 0, 0}, {15, 0, 0}},
        {{0, 0, 0}, 90, {1, 1, 1}, {5, 0, 0}, {0, 5, 0}},
        {{0, 0, 0}, 0, {2, 3, 1}, {5, 1, 0}, {10, 3, 0}},
        {{1, 2, 0}, 180, {2, 2, 1}, {1, 1, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        Ref<Transform> parent = Make("P");
        parent->SetLocalPosition(c.parentPosition);
        parent->SetLocalRotationZ(c.parentRotation);
        parent->SetLocalScale(c.parentScale);
        Ref<Transform> child = Make("C", parent);
        child->SetLocalPosition(c.childLocal);
        ExpectNear(child->Position(), c.expectedWorld);
        ExpectNear(parent->InverseTransformPoint(c.expectedWorld), c.childLocal);
    }
}

TEST_F(TransformTest, CollapsedScaleMapsBackToZeroInsteadOfInfinity)
{
    Ref<Transform> parent = Make("P");
    parent->SetLocalScale({0, 1, 1});
    // A zero x scale has no inverse, as every x lands on the same place; the result is 0 on that
    // axis, while y still maps back normally.
    ExpectNear(parent->InverseTransformPoint({5, 5, 0}), {0, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues)
{
    Ref<Transform> parent = Make("P");
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalRotationZ(90);
    parent->SetLocalScale({2, 2, 1});

    Ref<Transform> kept = Make("Kept");
    kept->SetLocalPosition({10, 20, 0});
    // To stay put under this parent the local values must change: the offset (-90, -30) turned
    // back by 90 degrees is (-30, 90), and halved it is (-15, 45). Rotation and scale are
    // countered in the same way.
    kept->SetParent(parent, true);
    ExpectNear(kept->Position(), {10, 20, 0});
    EXPECT_NEAR(kept->WorldRotationZ(), 0.0f, 1e-4f);
    ExpectNear(kept->LossyScale(), {1, 1, 1});

    Ref<Transform> local = Make("Local");
    local->SetLocalPosition({10, 20, 0});
    local->SetParent(parent, false);
    ExpectNear(local->LocalPosition(), {10, 20, 0});
    // With the local values kept the object moves in the world: (10, 20) doubles to (20, 40),
    // turns to (-40, 20) and lands on (60, 70).
    ExpectNear(local->Position(), parent->TransformPoint({10, 20, 0}));
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused)
{
    Ref<Transform> root = Make("Root");
    Ref<Transform> child = Make("Child", root);
    // Accepting this would form a loop that walks up the parents could not leave. The
    // self-parenting below is the shortest such loop; both leave the tree as it was.
    root->SetParent(child);
    root->SetParent(root);
    EXPECT_FALSE(root->Parent());
    EXPECT_EQ(child->Parent(), root);
    EXPECT_TRUE(LogContains("Cannot parent"));
}

TEST_F(TransformTest, SiblingOrderAndChildLookup)
{
    Ref<Transform> root = Make("Root");
    Ref<Transform> a = Make("A", root);
    Ref<Transform> b = Make("B", root);
    Ref<Transform> c = Make("C", root);
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    // The order goes from A, B, C to B, C, A.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(2), a);
    const std::uint64_t stamp = root->StructureStamp();
    a->SetAsLastSibling();
    EXPECT_EQ(root->StructureStamp(), stamp) << "a child already last moved nowhere";
    // A negative index is clamped to the front, giving C, B, A.
    c->SetSiblingIndex(-5);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_NE(root->StructureStamp(), stamp);
    // An index past the end gives an empty reference rather than an error.
    EXPECT_FALSE(root->GetChild(3));
    EXPECT_EQ(root->Find("B"), b);
    EXPECT_FALSE(root->Find("Missing"));

    b->SetParent(nullptr);
    EXPECT_EQ(root->ChildCount(), 2);
    // Without a parent the index is 0, even though Root is also at the top level.
    EXPECT_EQ(b->GetSiblingIndex(), 0);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsAncestorsAndReparenting)
{
    Ref<Transform> off = Make("Off");
    off->GetGameObject()->SetActive(false);
    Ref<Transform> child = Make("Child");
    EXPECT_TRUE(child->GetGameObject()->ActiveInHierarchy());
    child->SetParent(off);
    // The object's own flag is untouched; an inactive ancestor is enough to switch it off and to
    // hide it from Find.
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(child->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(GameObject::Find("Child"));
    child->SetParent(nullptr);
    EXPECT_TRUE(GameObject::Find("Child"));
}

TEST_F(TransformTest, DerivedTransformReplacesThePlainOneKeepingHierarchyAndLocalValues)
{
    Ref<Transform> parent = Make("P");
    Ref<Transform> first = Make("First", parent);
    Ref<Transform> middle = Make("Middle", parent);
    Make("Last", parent);
    Ref<Transform> grandchild = Make("Grandchild", middle);
    middle->SetLocalPosition({1, 2, 0});
    middle->SetLocalScale({3, 3, 1});

    // The object keeps a single transform, so adding a derived one retires the old. References to
    // the old one go empty, and code must fetch the transform again afterwards.
    Ref<OffsetTransform> replaced = middle->GetGameObject()->AddComponent<OffsetTransform>();
    EXPECT_FALSE(middle);
    EXPECT_EQ(replaced->GetGameObject()->GetTransform(), Ref<Transform>(replaced));
    EXPECT_EQ(replaced->Parent(), parent);
    EXPECT_EQ(replaced->GetSiblingIndex(), 1);
    EXPECT_EQ(grandchild->Parent(), Ref<Transform>(replaced));
    ExpectNear(replaced->LocalPosition(), {1, 2, 0});
    // World queries go through the derived placement.
    ExpectNear(replaced->Position(), {101, 2, 0});
    // The grandchild sits at its parent's origin, so it shows the derived parent's shift: (1, 2)
    // plus 100 in x.
    ExpectNear(grandchild->Position(), {101, 2, 0});
    // A repeated request returns the existing transform instead of replacing it again.
    EXPECT_EQ(replaced->GetGameObject()->AddComponent<OffsetTransform>(), replaced);
}

TEST_F(TransformTest, ComponentQueriesSearchChildrenAndParents)
{
    class Tag : public Engine::Component {};
    Ref<Transform> root = Make("Root");
    Ref<Transform> child = Make("Child", root);
    Ref<Transform> grandchild = Make("Grandchild", child);
    Ref<Tag> hidden = grandchild->GetGameObject()->AddComponent<Tag>();
    child->GetGameObject()->SetActive(false);

    // The tag's own object is active, but its parent is not, so the default search passes it by;
    // the flag includes inactive objects.
    EXPECT_FALSE(root->GetComponentInChildren<Tag>());
    EXPECT_EQ(root->GetComponentInChildren<Tag>(true), hidden);
    EXPECT_FALSE(GameObject::FindObjectOfType<Tag>());
    EXPECT_EQ(GameObject::FindObjectsOfType<Tag>(true).size(), 1u);

    Ref<Tag> top = root->GetGameObject()->AddComponent<Tag>();
    // The upward search begins at the object itself and, unlike the searches above, finds a tag on
    // an inactive object without being asked to.
    EXPECT_EQ(grandchild->GetComponentInParent<Tag>(), hidden);
    Engine::Object::DestroyImmediate(hidden);
    // With the nearest tag gone at once, the search goes on up to the root's.
    EXPECT_EQ(grandchild->GetComponentInParent<Tag>(), top);
}

} // namespace
