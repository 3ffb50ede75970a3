/*
 * Checks that component lookup by type gives the right answer for exact types, bases and
 * interfaces, also when many types compete for the slots of a shared match table.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Objects/GameObject.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Engine;

namespace {

class TypeMatchTest : public EngineTest::EngineTestFixture {};

// Not a Component, so reaching it from a component pointer takes a cast across the class, which
// moves the pointer to the second base.
struct Marked {
    virtual ~Marked() = default;
};

template <int N>
class Numbered : public Component {};

class NumberedAndMarked : public Numbered<0>, public Marked {};

// More types than the match table has slots, so that some share a slot and take it from each other.
template <int... N>
void AddAll(GameObject& object, std::integer_sequence<int, N...>)
{
    (object.AddComponent<Numbered<N>>(), ...);
}

template <int... N>
int CountFound(const GameObject& object, std::integer_sequence<int, N...>)
{
    // The leading 0 gives the fold a value even for an empty list of types.
    return (0 + ... + (object.GetComponent<Numbered<N>>() ? 1 : 0));
}

TEST_F(TypeMatchTest, LookupsStayRightWhenManyTypesShareTheTable)
{
    constexpr auto types = std::make_integer_sequence<int, 150>();
    Ref<GameObject> all = GameObject::Create("All");
    AddAll(*all, types);
    Ref<GameObject> none = GameObject::Create("None");
    // The second round asks again after other types have taken over slots. Alternating the two
    // objects shows that a kept answer for one does not leak into the other.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CountFound(*all, types), 150);
        EXPECT_EQ(CountFound(*none, types), 0);
    }
}

TEST_F(TypeMatchTest, DerivedAndInterfaceLookupsFindTheComponent)
{
    Ref<GameObject> object = GameObject::Create("Object");
    Ref<NumberedAndMarked> added = object->AddComponent<NumberedAndMarked>();
    EXPECT_EQ(object->GetComponent<Numbered<0>>(), added.Get()) << "through its base";
    Ref<Component> asComponent = object->GetComponent<Component>();
    ASSERT_TRUE(asComponent);
    EXPECT_EQ(asComponent.Get(), object->GetTransform().Get()) << "the transform comes first";
    EXPECT_EQ(TypeMatch<Marked>::Cast(added.Get()), static_cast<Marked*>(added.Get())) << "across to an interface";
    EXPECT_EQ(TypeMatch<Marked>::Cast(object->GetTransform().Get()), nullptr);
    // Numbered<1> is a separate class, unrelated to Numbered<0>.
    EXPECT_FALSE(object->GetComponent<Numbered<1>>());
}

} // namespace
