/*
 * Builds a full-screen overlay card with one tappable row per account and a cancel button, and
 * reports the player's answer through callbacks. Open creates the canvas, attaches the component,
 * fills in its data and then builds the controls. Taps lead to Choose or Cancel, and removal of
 * the object leads to OnDestroy; all three share the _answered flag, so just one callback runs,
 * once.
 */
#include "Platform/SignIn/AccountChooser.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Platform/Overlay/OverlayCanvas.h"

#include <utility>

namespace Platform::SignIn {

namespace {

using Canvas = Platform::Overlay::OverlayCanvas;

constexpr Engine::Color Dim{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Engine::Color CardFace{0.97f, 0.97f, 0.99f, 1.0f};
constexpr Engine::Color RowFace{0.90f, 0.91f, 0.96f, 1.0f};
constexpr Engine::Color Heading{0.12f, 0.12f, 0.20f, 1.0f};
constexpr Engine::Color Detail{0.35f, 0.36f, 0.46f, 1.0f};
constexpr Engine::Color CancelFace{0.80f, 0.82f, 0.90f, 1.0f};
constexpr float CardWidth = 900.0f;
constexpr float RowHeight = 170.0f;
constexpr float RowGap = 24.0f;

// Dark text on the light card reads without the overlay labels' dark rim.
void Label(const std::string& name, const Engine::Ref<Engine::Transform>& parent, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
    const std::string& text, int fontSize, Engine::Color color)
{
    Engine::Ref<Engine::Text> label = Canvas::AddLabel(name, parent, anchor, position, size, text, fontSize, color);
    // This relies on AddLabel giving each label an Outline component; zero alpha makes it
    // invisible.
    label->GetGameObject()->GetComponent<Engine::Outline>()->effectColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
}

} // namespace

Engine::Ref<AccountChooser> AccountChooser::Open(std::vector<SignInSettings::Choice> accounts, Chosen onChosen, std::function<void()> onCancelled)
{
    Engine::Ref<Engine::Canvas> canvas = Canvas::Create(ObjectName, Canvas::ScreenSortingOrder);
    Engine::Ref<AccountChooser> chooser = canvas->GetGameObject()->AddComponent<AccountChooser>();
    chooser->_accounts = std::move(accounts);
    chooser->_onChosen = std::move(onChosen);
    chooser->_onCancelled = std::move(onCancelled);
    // Build creates its rows from _accounts, so it has to run after the fields are filled.
    chooser->Build();
    return chooser;
}

void AccountChooser::Choose(std::size_t index)
{
    // An index outside the list is ignored and leaves the chooser open, still waiting for an
    // answer.
    if (_answered || index >= _accounts.size()) {
        return;
    }
    // The flag is set before Finish destroys the object; otherwise OnDestroy would report a
    // cancellation as well.
    _answered = true;
    // The callback is moved to a local so that calling it after Finish does not depend on this
    // component's members still being there.
    Chosen onChosen = std::move(_onChosen);
    Finish();
    onChosen(index);
}

void AccountChooser::Cancel()
{
    if (_answered) {
        return;
    }
    _answered = true;
    // As in Choose, the callback outlives the component, and it runs last so that it may open
    // another screen or start new work.
    std::function<void()> onCancelled = std::move(_onCancelled);
    Finish();
    onCancelled();
}

void AccountChooser::OnDestroy()
{
    // Reached with the flag unset only when something other than Choose or Cancel removed the
    // object. Whoever waits for the answer is then still released.
    if (!_answered) {
        _answered = true;
        _onCancelled();
    }
}

void AccountChooser::Finish() { Engine::Object::Destroy(GetGameObject()); }

void AccountChooser::Build()
{
    const Engine::Ref<Engine::Transform> root = GetTransform();
    Canvas::AddBackdrop("Dim", root, Dim);

    // The card grows with the list: two accounts need 2 * (170 + 24) = 388, which makes the card
    // 300 + 388 + 200 = 888 high. The 300 leaves room for the headings and the 200 for the cancel
    // button.
    const float rowsHeight = static_cast<float>(_accounts.size()) * (RowHeight + RowGap);
    const float cardHeight = 300.0f + rowsHeight + 200.0f;
    Engine::Ref<Engine::Image> card = Canvas::AddBox("Card", root, Canvas::Centre, {}, {CardWidth, cardHeight}, CardFace);
    card->raycastTarget = true;
    const Engine::Ref<Engine::Transform> face = card->GetTransform();
    Label("Title", face, Canvas::Top, {0.0f, -60.0f}, {820.0f, 80.0f}, "Choose an account", 56, Heading);
    Label("Subtitle", face, Canvas::Top, {0.0f, -160.0f}, {820.0f, 60.0f}, "to continue to Kelvaro", 38, Detail);

    // The tap handlers hold this reference and test it before each use, so a tap that finds it
    // empty does nothing.
    Engine::Ref<AccountChooser> self = this;
    for (std::size_t i = 0; i < _accounts.size(); ++i) {
        // Offsets run downwards from the top of the card: row 0 sits at -280 and row 1 at -474.
        const float y = -280.0f - static_cast<float>(i) * (RowHeight + RowGap);
        Engine::Ref<Engine::Image> row = Canvas::AddBox("Account" + std::to_string(i), face, Canvas::Top, {0.0f, y}, {820.0f, RowHeight}, RowFace);
        Label("Name", row->GetTransform(), Canvas::Top, {0.0f, -22.0f}, {780.0f, 64.0f}, _accounts[i].displayName, 46, Heading);
        Label("Email", row->GetTransform(), Canvas::Top, {0.0f, -92.0f}, {780.0f, 54.0f}, _accounts[i].email, 34, Detail);
        // The index is captured by value, so each row keeps its own position in _accounts.
        Canvas::MakeTappable(row, [self, i] {
            if (self) {
                self->Choose(i);
            }
        });
    }

    Engine::Ref<Engine::Image> cancel = Canvas::AddBox("Cancel", face, Canvas::Bottom, {0.0f, 50.0f}, {420.0f, 120.0f}, CancelFace);
    Label("CancelLabel", cancel->GetTransform(), Canvas::Centre, {}, {420.0f, 120.0f}, "Cancel", 46, Heading);
    Canvas::MakeTappable(cancel, [self] {
        if (self) {
            self->Cancel();
        }
    });
}

} // namespace Platform::SignIn
