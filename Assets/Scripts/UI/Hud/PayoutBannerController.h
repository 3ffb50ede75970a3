#pragma once

#include "Core/GameData.h"
#include "Core/Tier.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

namespace Kelvaro::UI {

// The banner of a three-of-a-kind payout: tier colour, title, coins and shape previews, faded in,
// held and faded out.
class PayoutBannerController : public Engine::Component {
public:
    static constexpr Engine::Color ColorPair = Engine::Color::FromBytes(62, 42, 128, 255);
    static constexpr Engine::Color ColorMini = Engine::Color::FromBytes(113, 82, 57, 255);
    static constexpr Engine::Color ColorMinor = Engine::Color::FromBytes(73, 90, 127, 255);
    static constexpr Engine::Color ColorMajor = Engine::Color::FromBytes(200, 130, 0, 255);
    static constexpr Engine::Color ColorMega = Engine::Color::FromBytes(139, 47, 196, 255);
    static constexpr Engine::Color ColorGrand = Engine::Color::FromBytes(184, 0, 0, 255);
    static constexpr float SlotSize = 48.0f;
    static constexpr float PreviewCellSize = 8.0f;
    static constexpr float PreviewSpacing = 2.0f;

    // --- Set in the scene ---
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::RectTransform> shapesContainer;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> coinText;
    float fadeSeconds = 0.2f;
    float holdSeconds = 1.8f;

    // Kept for the shape look-ups of later banners.
    void SetData(std::shared_ptr<const Core::GameData> data);
    // Ends when the banner's sequence ends, at once when the banner is not active and enabled.
    Engine::Routine Show(std::array<std::string, 3> shapeIds, std::string name, int coins, Core::Tier tier);

    bool IsShowing() const { return _current.IsRunning(); }
    static Engine::Color ColorFor(Core::Tier tier);

protected:
    void Awake() override;

private:
    Engine::RoutineHandle _current;
    std::shared_ptr<const Core::GameData> _data;

    Engine::Routine ShowRoutine(std::array<std::string, 3> shapeIds, std::string name, int coins, Core::Tier tier);
    void DrawPreviews(const std::array<std::string, 3>& shapeIds);
    Engine::Routine FadeTo(float target, float seconds);
};

} // namespace Kelvaro::UI
