/*
 * Writes one mission into its row's label, count, fill bar and done tint, with exceptions caught
 * and logged per row so that the panel's later rows still bind.
 */
#include "UI/Hud/MissionRow.h"

#include "Core/MissionState.h"
#include "Engine/Base/Log.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/Hud/WidthFill.h"

#include <exception>
#include <string>

namespace Kelvaro::UI {

void MissionRow::Bind(const Core::MissionState& m)
{
    try {
        BindParts(m);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[MissionRow] Bind failed: ") + error.what());
    }
}

void MissionRow::BindParts(const Core::MissionState& m)
{
    if (labelText) {
        labelText->text = Engine::TextFormat::ToUpper(m.Label);
    }
    if (progressText) {
        // The count is shown unclamped: 7 of 5 reads "7/5" while the fill stops at full width.
        progressText->text = std::to_string(m.Current) + "/" + std::to_string(m.Goal);
    }
    WidthFill::Apply(fillBar, WidthFill::Fraction(m.Current, m.Goal));
    ShowDone(m.Done());
}

void MissionRow::ShowDone(bool done)
{
    if (!labelText) {
        return;
    }
    // Must run before the tint below, or the done colour could be remembered as the label's own.
    if (!_labelColorKnown) {
        _labelColor = labelText->color;
        _labelColorKnown = true;
    }
    labelText->color = done ? DoneLabelColor : _labelColor;
}

} // namespace Kelvaro::UI
