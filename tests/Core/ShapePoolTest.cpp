/*
 * Checks weighted random picking of shapes and the seeded generator behind it. A pool is built
 * from a list of shapes and a seed, then answers picks from the whole list, the power shapes or
 * the normal ones. Several tests run two generators or pools from the same seed side by side, so a
 * draw too many or too few shows up as diverging sequences. Others count picks over many draws and
 * allow a margin around the expected share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Core/SeededRandom.h"
#include "Core/ShapePool.h"

using namespace Kelvaro::Core;

namespace {

ShapePtr MakeShape(const char* id, int weight, PowerType power = PowerType::None, Tier tier = Tier::Mini)
{
    auto shape = std::make_shared<ShapeDefinition>();
    shape->Id = id;
    shape->Weight = weight;
    shape->Power = power;
    shape->Tier = tier;
    return shape;
}

// Draws in order and advances the pool, so two calls on one pool continue its sequence instead of
// repeating it.
std::vector<ShapePtr> Picks(ShapePool& pool, int count)
{
    std::vector<ShapePtr> picks;
    for (int i = 0; i < count; ++i) {
        picks.push_back(pool.PickAny());
    }
    return picks;
}

} // namespace

TEST(ShapeDefinitionTest, NewDefinitionIsOneGrayNormalCell)
{
    const ShapeDefinition shape;
    EXPECT_EQ(shape.Cells, (std::vector<Int2>{{0, 0}}));
    EXPECT_EQ(shape.Bounds(), (Int2{1, 1}));
    EXPECT_EQ(shape.CellCount(), 1);
    EXPECT_EQ(shape.Weight, 5);
    EXPECT_EQ(shape.Tier, Tier::Mini);
    EXPECT_EQ(shape.CellColor, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(shape.IsPower());
}

// Each draw r maps onto the weights in list order: with A (1) and B (3), r = 0 is A and 1..3 are B.
TEST(ShapePoolTest, WeightedWalkMapsEachDrawOntoTheWeights)
{
    const ShapePtr a = MakeShape("A", 1);
    const ShapePtr b = MakeShape("B", 3, PowerType::Bomb);
    const ShapePtr c = MakeShape("C", 0);
    // The zero weight and the null entry add nothing to the total, which stays 1 + 3 = 4, the
    // range the mirror draws from below.
    const std::vector<ShapePtr> shapes{a, b, c, nullptr};

    ShapePool pool(shapes, 42);
    // Seeded like the pool and stepped once per pick, so it predicts each draw. It stays in step
    // only while a pick costs exactly one draw.
    SeededRandom mirror(42);
    int picksOfA = 0;
    for (int i = 0; i < 400; ++i) {
        const int r = mirror.NextInt(4);
        const ShapePtr picked = pool.PickAny();
        EXPECT_EQ(picked, r == 0 ? a : b) << "draw " << r;
        picksOfA += picked == a ? 1 : 0;
    }
    // A holds 1 of 4 weights, so about 100 of the 400 picks are expected.
    EXPECT_GT(picksOfA, 60);
    EXPECT_LT(picksOfA, 140);
}

TEST(ShapePoolTest, SubPoolsSplitByPowerKindAlone)
{
    const ShapePtr a = MakeShape("A", 1);
    const ShapePtr b = MakeShape("B", 3, PowerType::Bomb);
    // Its tier is Bomb but its power is None, so it must count as a normal shape. The null entry
    // and the weights 0 and -4 must not turn up in a pick.
    const ShapePtr bombTierNormal = MakeShape("T", 2, PowerType::None, Tier::Bomb);
    const std::vector<ShapePtr> shapes{a, b, MakeShape("C", 0), nullptr, bombTierNormal, MakeShape("N", -4)};

    ShapePool pool(shapes, 7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(pool.PickPower(), b);
        const ShapePtr normal = pool.PickNormal();
        EXPECT_TRUE(normal == a || normal == bombTierNormal);
        const ShapePtr any = pool.PickAny();
        EXPECT_TRUE(any == a || any == b || any == bombTierNormal);
    }
}

TEST(ShapePoolTest, SingleEntryIsAlwaysPicked)
{
    const ShapePtr only = MakeShape("only", 5);
    const std::vector<ShapePtr> shapes{only};
    // No seed is passed, so the expectations must hold whatever the sequence is.
    ShapePool pool(shapes);
    for (const ShapePtr& pick : Picks(pool, 20)) {
        EXPECT_EQ(pick, only);
    }
    EXPECT_EQ(pool.PickPower(), nullptr);
}

TEST(ShapePoolTest, EmptyPoolPicksNothingAndDrawsNothing)
{
    const std::vector<ShapePtr> empty;
    ShapePool emptyPool(empty, 3);
    EXPECT_EQ(emptyPool.PickAny(), nullptr);
    EXPECT_EQ(emptyPool.PickNormal(), nullptr);
    EXPECT_EQ(emptyPool.PickPower(), nullptr);

    // A pick from an empty sub-pool leaves the generator where it was.
    const std::vector<ShapePtr> shapes{MakeShape("A", 1), MakeShape("B", 1)};
    // Both pools share a seed, but only one also asks for the missing power shape. If a miss used
    // up a draw, their later picks would drift apart.
    ShapePool withMisses(shapes, 9);
    ShapePool withoutMisses(shapes, 9);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(withMisses.PickPower(), nullptr);
        EXPECT_EQ(withMisses.PickAny(), withoutMisses.PickAny());
    }
}

TEST(ShapePoolTest, SameSeedSameSequenceAndZeroIsASeed)
{
    std::vector<ShapePtr> shapes;
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        shapes.push_back(MakeShape(id, 3));
    }
    for (int seed : {0, 1, 12345}) {
        ShapePool first(shapes, seed);
        ShapePool second(shapes, seed);
        EXPECT_EQ(Picks(first, 100), Picks(second, 100)) << "seed " << seed;
    }
    // If 0 were taken to mean "no seed given" and replaced by another value, the loop above could
    // fail; here it must also differ from seed 1.
    ShapePool zero(shapes, 0);
    ShapePool one(shapes, 1);
    EXPECT_NE(Picks(zero, 100), Picks(one, 100));
}

TEST(ShapePoolTest, ShapeListedTwiceIsDrawnTwiceAsOften)
{
    const ShapePtr twice = MakeShape("twice", 1);
    const ShapePtr once = MakeShape("once", 1);
    // Entries are not merged: two of the three equal weights belong to one shape, so 3000 picks
    // should give it about 2000.
    const std::vector<ShapePtr> shapes{twice, once, twice};
    ShapePool pool(shapes, 5);
    int picksOfTwice = 0;
    for (const ShapePtr& pick : Picks(pool, 3000)) {
        picksOfTwice += pick == twice ? 1 : 0;
    }
    EXPECT_NEAR(picksOfTwice, 2000, 120);
}

TEST(SeededRandomTest, DrawsStayInRange)
{
    SeededRandom random(99);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const int r = random.NextInt(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        ++seen[static_cast<std::size_t>(r)];
    }
    // 7000 draws over 7 values average 1000 each; the margin of 150 leaves room for chance.
    for (int count : seen) {
        EXPECT_NEAR(count, 1000, 150);
    }
    EXPECT_EQ(random.NextInt(1), 0);
}

TEST(SeededRandomTest, EveryDrawTakesOneStepEvenFromASingleValue)
{
    SeededRandom fromOne(5);
    SeededRandom fromSeven(5);
    // A range of one value has a known answer, but skipping the draw would shift all later
    // numbers. The two generators agree afterwards only if both first calls took one step.
    EXPECT_EQ(fromOne.NextInt(1), 0);
    fromSeven.NextInt(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(fromOne.NextInt(1000), fromSeven.NextInt(1000)) << "draw " << i;
    }
}
