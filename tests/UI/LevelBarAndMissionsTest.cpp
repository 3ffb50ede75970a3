/*
 * Binds a level and its progress to the level bar, and missions to the rows of the missions panel,
 * then checks texts, colours and fill widths. The fixture builds the bar on a track 400 wide and
 * shares one level between the tests and the game data, so a change to that level is seen by the
 * next Bind. Mission rows are built per test on tracks 200 wide. Widths are thus the share done
 * times the track's width.
 */
#include "Support/WidgetFixture.h"

#include "Core/GameData.h"
#include "Core/GameState.h"
#include "Core/LevelDefinition.h"
#include "Engine/UI/Image.h"
#include "UI/Hud/LevelBarController.h"
#include "UI/Hud/MissionsPanel.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::Core::GoalType;
using Kelvaro::Core::LevelDefinition;
using Kelvaro::Core::MissionState;
using Kelvaro::UI::LevelBarController;
using Kelvaro::UI::MissionRow;
using Kelvaro::UI::MissionsPanel;

class LevelBarAndMissionsTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        bar = AddToCanvas<LevelBarController>("LevelBar");
        bar->numberText = MakeText("Number");
        bar->goalText = MakeText("Goal");
        bar->progressText = MakeText("Progress");
        bar->fillBar = MakeImage("Fill", MakeRect("Track", canvas->GetTransform(), {400.0f, 20.0f}), {0.0f, 20.0f});
        level = std::make_shared<LevelDefinition>();
        level->Name = "Neon Alley";
        // The list holds the same pointer as the fixture, not a copy of the level.
        data.Levels = {level};
    }

    MissionRow MakeRow(const std::string& name)
    {
        MissionRow row;
        row.labelText = MakeText(name + "Label");
        // White is the resting colour a label must get back after it was faded.
        row.labelText->color = Engine::Color::White();
        row.progressText = MakeText(name + "Progress");
        row.fillBar = MakeImage(name + "Fill", MakeRect(name + "Track", canvas->GetTransform(), {200.0f, 10.0f}), {0.0f, 10.0f});
        return row;
    }

    static MissionState Mission(std::string label, int current, int goal)
    {
        MissionState mission;
        mission.Label = std::move(label);
        mission.Current = current;
        mission.Goal = goal;
        return mission;
    }

    float FillWidth(const Engine::Ref<Engine::Image>& fill) const { return fill->GetRectTransform()->SizeDelta().x; }

    Engine::Ref<LevelBarController> bar;
    std::shared_ptr<LevelDefinition> level;
    Kelvaro::Core::GameData data;
    Kelvaro::Core::GameState state;
};

TEST_F(LevelBarAndMissionsTest, GoalSentencesByKind)
{
    struct Case {
        int type;
        int value;
        std::string text;
    };
    // Coins are written with grouping, power pieces without. A kind outside the known ones, such
    // as 7, gives an empty sentence.
    const Case cases[] = {
        {0, 3, "Clear 3 lines"},          {1, 5, "Get 5 wins"},          {2, 25000, "Earn 25,000 coins"},
        {3, 4000, "Land 4000 power pieces"}, {4, 2, "Trigger 2 chains"}, {7, 9, ""},
    };
    for (const Case& c : cases) {
        LevelDefinition lv;
        lv.GoalType = static_cast<GoalType>(c.type);
        lv.GoalValue = c.value;
        EXPECT_EQ(LevelBarController::GoalText(lv), c.text) << c.type;
    }
}

TEST_F(LevelBarAndMissionsTest, BarShowsLevelGoalAndProgress)
{
    struct Case {
        int progress;
        int goal;
        std::string text;
        float width;
    };
    // 1 of 4 on a track of 400 gives 100. Progress past the goal stops at the full 400 while the
    // text still says 5/3, and a goal of 0 gives an empty bar instead of a division by zero.
    const Case cases[] = {{1, 4, "1/4", 100.0f}, {5, 3, "5/3", 400.0f}, {2, 0, "2/0", 0.0f}};
    // The list has a single level, yet the bar is expected to show number 3 together with that
    // level's name and goal.
    state.CurrentLevel = 3;
    for (const Case& c : cases) {
        level->GoalValue = c.goal;
        state.LevelProg = c.progress;
        bar->Bind(state, data);
        EXPECT_EQ(bar->progressText->text, c.text);
        EXPECT_FLOAT_EQ(FillWidth(bar->fillBar), c.width) << c.text;
        EXPECT_FLOAT_EQ(bar->fillBar->GetRectTransform()->SizeDelta().y, 20.0f);
    }
    EXPECT_EQ(bar->numberText->text, "LVL 3");
    // The goal reads 0 because the last case of the loop left GoalValue at 0.
    EXPECT_EQ(bar->goalText->text, "Neon Alley · Clear 0 lines");

    // For an unknown kind the name and separator stay and only the sentence is empty.
    level->GoalType = static_cast<GoalType>(9);
    bar->Bind(state, data);
    EXPECT_EQ(bar->goalText->text, "Neon Alley · ");
}

TEST_F(LevelBarAndMissionsTest, FillWithoutRectangleParentUsesAHundred)
{
    // Without a rectangle to measure, the full width counts as 100, so 1 of 4 gives 25.
    bar->fillBar->GetTransform()->SetParent(Engine::GameObject::Create("Plain")->GetTransform(), false);
    level->GoalValue = 4;
    state.LevelProg = 1;
    bar->Bind(state, data);
    EXPECT_FLOAT_EQ(FillWidth(bar->fillBar), 25.0f);
}

TEST_F(LevelBarAndMissionsTest, WithoutLevelsTheBarIsLeftAlone)
{
    data.Levels.clear();
    bar->numberText->text = "old";
    bar->Bind(state, data);
    EXPECT_EQ(bar->numberText->text, "old");
}

TEST_F(LevelBarAndMissionsTest, PanelBindsRowsUpToTheShorterList)
{
    Engine::Ref<MissionsPanel> panel = AddToCanvas<MissionsPanel>("Missions");
    // Three rows meet two missions: the third row must keep its text, and no mission beyond the
    // list may be read.
    panel->rows = {MakeRow("A"), MakeRow("B"), MakeRow("C")};
    panel->rows[2].labelText->text = "untouched";
    state.Missions = {Mission("clear 3 lines", 1, 4), Mission("spin the reels", 12, 12)};
    panel->Bind(state);

    EXPECT_EQ(panel->rows[0].labelText->text, "CLEAR 3 LINES");
    EXPECT_EQ(panel->rows[0].progressText->text, "1/4");
    // 1 of 4 on a track of 200 gives 50; the second mission, at 12 of 12, fills the track and
    // fades its label.
    EXPECT_FLOAT_EQ(FillWidth(panel->rows[0].fillBar), 50.0f);
    EXPECT_EQ(panel->rows[0].labelText->color, Engine::Color::White());
    EXPECT_EQ(panel->rows[1].labelText->color, MissionRow::DoneLabelColor);
    EXPECT_FLOAT_EQ(FillWidth(panel->rows[1].fillBar), 200.0f);
    EXPECT_EQ(panel->rows[2].labelText->text, "untouched");
}

TEST_F(LevelBarAndMissionsTest, ADoneLabelFadesAndComesBackForAMissionNotDone)
{
    MissionRow row = MakeRow("R");
    // Progress 0 has reached goal 0, so the mission counts as done, yet its bar stays empty.
    row.Bind(Mission("zero goal", 0, 0));
    EXPECT_EQ(row.labelText->color, MissionRow::DoneLabelColor) << "a goal of 0 is done at once";
    EXPECT_FLOAT_EQ(FillWidth(row.fillBar), 0.0f);

    // The same row is bound again, so the faded colour must not have been taken for the label's
    // own.
    row.Bind(Mission("fresh", 0, 5));
    EXPECT_EQ(row.labelText->color, Engine::Color::White());
}

} // namespace
} // namespace UiTest
