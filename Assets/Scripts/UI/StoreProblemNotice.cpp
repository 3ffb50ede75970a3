#include "UI/StoreProblemNotice.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Platform/Overlay/OverlayCanvas.h"

namespace Kelvaro::UI {

namespace {

using Platform::Overlay::OverlayCanvas;

constexpr Engine::Vector2 PanelSize{1000.0f, 300.0f};
constexpr Engine::Color PanelColor{0.45f, 0.05f, 0.08f, 0.95f};

} // namespace

std::string StoreProblemNotice::Message(const std::string& problem)
{
    return "Your saved progress could not be read, so this session starts fresh and nothing will be saved "
           "over it. (" + problem + ") Tap to close.";
}

void StoreProblemNotice::ShowIfNeeded()
{
    const std::string problem = Engine::PlayerPrefs::ReadProblem();
    if (problem.empty()) {
        return;
    }
    const Engine::Ref<Engine::Canvas> canvas = OverlayCanvas::Create(ObjectName, SortingOrder);
    const Engine::Ref<Engine::Image> panel =
        OverlayCanvas::AddBox("Panel", canvas->GetTransform(), OverlayCanvas::Top, {0.0f, -40.0f}, PanelSize, PanelColor);
    const Engine::Ref<Engine::Text> label = OverlayCanvas::AddLabel(
        "Message", panel->GetTransform(), OverlayCanvas::Centre, {0.0f, 0.0f}, PanelSize - Engine::Vector2{60.0f, 40.0f},
        Message(problem), 34, OverlayCanvas::Pale);
    label->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    const Engine::Ref<Engine::GameObject> notice = canvas->GetGameObject();
    OverlayCanvas::MakeTappable(panel, [notice] {
        if (notice) {
            Engine::Object::Destroy(notice);
        }
    });
}

} // namespace Kelvaro::UI
