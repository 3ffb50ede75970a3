/*
 * Fills the level bar from two sources: the state supplies the level number and progress, the data
 * supplies that level's name and goal. GoalText words the goal by its type and needs no instance,
 * so other code can use the same wording.
 */
#include "UI/Hud/LevelBarController.h"

#include "Core/GameData.h"
#include "Core/GameState.h"
#include "Core/LevelDefinition.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Text.h"
#include "UI/Hud/WidthFill.h"

namespace Kelvaro::UI {

void LevelBarController::Bind(const Core::GameState& state, const Core::GameData& data)
{
    const Core::LevelPtr lv = data.GetLevel(state.CurrentLevel);
    // A level the data does not know leaves the bar showing its previous contents.
    if (!lv) {
        return;
    }
    if (numberText) {
        numberText->text = "LVL " + std::to_string(state.CurrentLevel);
    }
    if (goalText) {
        goalText->text = lv->Name + " · " + GoalText(*lv);
    }
    if (progressText) {
        // The text shows the raw counts, so 7 of 10 reads "7/10", while the fill below takes the
        // fraction of the same two numbers.
        progressText->text = std::to_string(state.LevelProg) + "/" + std::to_string(lv->GoalValue);
    }
    WidthFill::Apply(fillBar, WidthFill::Fraction(state.LevelProg, lv->GoalValue));
}

std::string LevelBarController::GoalText(const Core::LevelDefinition& lv)
{
    switch (lv.GoalType) {
    case Core::GoalType::Lines:
        return Engine::TextFormat::Format("Clear {0} lines", lv.GoalValue);
    case Core::GoalType::Wins:
        return Engine::TextFormat::Format("Get {0} wins", lv.GoalValue);
    case Core::GoalType::Coins:
        return Engine::TextFormat::Format("Earn {0:N0} coins", lv.GoalValue);
    case Core::GoalType::Power:
        return Engine::TextFormat::Format("Land {0} power pieces", lv.GoalValue);
    case Core::GoalType::Chains:
        return Engine::TextFormat::Format("Trigger {0} chains", lv.GoalValue);
    }
    // Reached only by a goal type not listed above; the goal line then ends after the separator.
    return "";
}

} // namespace Kelvaro::UI
