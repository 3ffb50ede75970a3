/*
 * Creates the root canvas and, from back to front, the backdrop, the framed board, the reel rack,
 * the spin button and an empty layer above them. Sizes are canvas units fixed at the top and
 * measured from the top or bottom edge, so the parts stay apart only while those numbers agree.
 * Each builder returns the controller or object it made; Build then stores these in the game
 * manager's views and passes the canvas, frame, button and layer on in Parts. Board cells are not
 * created here: the grid controller gets a function that builds one.
 */
#include "Scenes/Play/PlayBoardLayout.h"

#include "Effects/Feedback/BoardFrame.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Prefab.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/CellView.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Gameplay/ReelRackController.h"
#include "Gameplay/ReelView.h"
#include "Scenes/Kits/LayoutKit.h"
#include "UI/GeneratedSprites.h"

#include <array>
#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using UI::GeneratedSprites;

// Drives both the grid's column count and the frame's size, so the two cannot drift apart.
constexpr int BoardSize = 8;
constexpr float CellSize = 112.0f;
constexpr float CellSpacing = 6.0f;
constexpr float BoardInset = 24.0f;
// Has to stay below half of CellSpacing: neighbouring squares each reach 2 into the 6 between
// them, which leaves 2 free.
constexpr float CornerOverhang = 2.0f;
// The frame is 986 high and so ends at 330 + 986 = 1316, 29 above the rack. A larger cell, gap or
// inset moves that end down and needs a new RackTop.
constexpr float BoardTop = 330.0f;
constexpr float RackTop = 1345.0f;
constexpr Vector2 RackSize{1020.0f, 250.0f};
constexpr Vector2 ReelSize{280.0f, 210.0f};
// Distance between reel centres: 330 less the 280 of a reel leaves 50 between neighbours. Three
// reels span 2 * 330 + 280 = 940 of the rack's 1020.
constexpr float ReelPitch = 330.0f;
constexpr Vector2 SpinButtonSize{380.0f, 150.0f};
constexpr float FrameRadius = 36.0f;
constexpr float ReelRadius = 30.0f;
constexpr float ReelWindowInset = 14.0f;
// The reel's face box lies inside its window with at least this margin on every side.
constexpr float ReelFaceMargin = 10.0f;
// The window is 280 - 2 * 14 = 252 wide, so the face box may be at most 232 wide.
static_assert(Gameplay::ReelView::FaceBoxWidth + ReelFaceMargin * 2.0f <= ReelSize.x - ReelWindowInset * 2.0f);
// Likewise for the height: 210 - 28 = 182, less both margins, allows a face box of up to 162.
static_assert(Gameplay::ReelView::FaceBoxHeight + ReelFaceMargin * 2.0f <= ReelSize.y - ReelWindowInset * 2.0f);
// With a ring 8 wide, an outset of 4 puts half of it outside the reel's edge and half over the
// panel.
constexpr float BorderOutset = 4.0f;
constexpr float BorderWidth = 8.0f;
constexpr float SpinButtonBottom = 50.0f;
constexpr float BlockRimWidth = 6.0f;

constexpr Color FrameColor{0.09f, 0.07f, 0.20f, 1.0f};
constexpr Color ReelPanelColor{0.15f, 0.11f, 0.31f, 1.0f};
constexpr Color BlockRimColor{0.0f, 0.0f, 0.0f, 0.5f};
constexpr Color UsedOverlayColor{0.02f, 0.01f, 0.06f, 0.62f};
constexpr Color CheckColor{0.40f, 0.95f, 0.55f, 1.0f};
// Taken from ReelView so that the "HELD" label keeps the colour of a held reel's border.
constexpr Color LockColor = Gameplay::ReelView::ColorBorderHeld;
constexpr LayoutKit::GlossStyle SpinGloss{SpinButtonSize.y * 0.5f, 20.0f, 10.0f, 0.28f};

float BoardSpan()
{
    // Eight cells have seven gaps between them: 8 * 112 + 7 * 6 = 938.
    return CellSize * BoardSize + CellSpacing * (BoardSize - 1);
}

// Four corner pieces in the frame's colour that round the square under them.
void RoundCorners(const Ref<Engine::Transform>& square)
{
    // The side of a corner piece as a fraction of the square, so the pieces scale with the cell.
    const float share = GeneratedSprites::CornerShare;
    // Lower left, upper left, upper right, lower right. The index also picks the sprite from
    // RoundedCorner, so this order must stay the one that function uses.
    const std::array<Vector2, 4> lowerLeft{{{0.0f, 0.0f}, {0.0f, 1.0f - share}, {1.0f - share, 1.0f - share}, {1.0f - share, 0.0f}}};
    for (int corner = 0; corner < 4; ++corner) {
        Ref<Engine::Image> piece =
            LayoutKit::MakeImage("Corner" + std::to_string(corner), square, GeneratedSprites::RoundedCorner(corner), FrameColor);
        const Vector2 from = lowerLeft[static_cast<std::size_t>(corner)];
        Ref<Engine::RectTransform> rect = piece->GetRectTransform();
        LayoutKit::Band(rect, from, from + Vector2{share, share});
        // Reaching a little past the square's edges keeps its outermost pixels covered at any scale.
        const float left = from.x == 0.0f ? -CornerOverhang : 0.0f;
        // Comparing floats exactly works here because the edge positions are literal zeros; a
        // piece that does not start at zero touches the opposite edge.
        const float bottom = from.y == 0.0f ? -CornerOverhang : 0.0f;
        rect->SetOffsetMin({left, bottom});
        // A zero offset on the near side means the piece lies at the right or top edge, so the
        // overhang goes there. Corner 1, upper left, gets min (-2, 0) and max (0, 2).
        rect->SetOffsetMax({left == 0.0f ? CornerOverhang : 0.0f, bottom == 0.0f ? CornerOverhang : 0.0f});
    }
}

// One board square: the block, its gloss, shade and rim, the power letter, the preview tint, and the corner
// pieces in the frame's colour that round all of them. No power icons are drawn, so power cells show
// their letter.
Ref<Engine::GameObject> BuildCell()
{
    // Children are added from back to front, so the order of these steps is the layering: the
    // corners come last because they must cover the gloss, shade, rim and tint alike.
    Ref<Engine::GameObject> cell = Engine::GameObject::Create("Cell");
    Ref<Engine::Image> background = cell->AddComponent<Engine::Image>();
    const Ref<Engine::Transform> root = cell->GetTransform();
    Ref<Engine::Image> gloss = LayoutKit::MakeImage("Highlight", root, GeneratedSprites::BlockGloss(), Color::White());
    LayoutKit::Band(gloss->GetRectTransform(), {0.0f, GeneratedSprites::GlossFrom}, {1.0f, 1.0f});
    // The shade comes with a dark rim, so a block stands out even from an empty square of its own hue.
    Ref<Engine::RectTransform> shadow = LayoutKit::MakeRect("Shadow", root);
    // An empty parent for shade and rim, so that the cell view can switch both through its single
    // shadowOverlay object.
    LayoutKit::StretchOver(shadow);
    Ref<Engine::Image> shade = LayoutKit::MakeImage("Shade", shadow, GeneratedSprites::BlockShade(), Color::Black());
    LayoutKit::Band(shade->GetRectTransform(), {0.0f, 0.0f}, {1.0f, GeneratedSprites::ShadeTo});
    Ref<Engine::Image> rim =
        LayoutKit::MakeImage("Rim", shadow, GeneratedSprites::BlockRim(CellSize, BlockRimWidth), BlockRimColor);
    LayoutKit::StretchOver(rim->GetRectTransform());
    Ref<Engine::Text> glyph = LayoutKit::MakeLabel("PowerGlyph", root, "", 58, Color::White());
    // Switched off as a whole object, whereas the preview below keeps its object active and
    // disables just the image.
    glyph->GetGameObject()->SetActive(false);
    Ref<Engine::Image> preview = LayoutKit::MakeImage("Preview", root, nullptr, Gameplay::CellView::PreviewOk);
    LayoutKit::StretchOver(preview->GetRectTransform());
    preview->SetEnabled(false);
    RoundCorners(root);

    Ref<Gameplay::CellView> view = cell->AddComponent<Gameplay::CellView>();
    view->background = background;
    view->preview = preview;
    view->powerIconText = glyph;
    view->highlightOverlay = gloss->GetGameObject();
    view->shadowOverlay = shadow->GetGameObject();
    return cell;
}

Ref<Gameplay::GridController> BuildBoard(const Ref<Engine::Transform>& canvas, PlayBoardLayout::Parts& parts)
{
    // 938 + 2 * 24 = 986, the square outer size of the frame.
    const float frameSpan = BoardSpan() + BoardInset * 2.0f;
    const Vector2 frameSize{frameSpan, frameSpan};
    // The object's name comes from the effects code's constant, which keeps one spelling for both
    // sides.
    Ref<Engine::Image> frame = LayoutKit::MakePanel(Effects::BoardFrame::Name, canvas, LayoutKit::TopCentre, {0.0f, -BoardTop},
                                                    frameSize, FrameRadius, FrameColor);
    parts.gridFrame = frame;

    Ref<Engine::RectTransform> gridRoot = LayoutKit::MakeRect("GridRoot", frame->GetTransform());
    // Exactly as large as the cells and gaps together, so the upper-left aligned grid comes out
    // centred in the frame with the inset all round.
    LayoutKit::Pin(gridRoot, LayoutKit::Centre, {}, {BoardSpan(), BoardSpan()});
    Ref<Engine::GridLayoutGroup> layout = gridRoot->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->cellSize = {CellSize, CellSize};
    layout->spacing = {CellSpacing, CellSpacing};
    layout->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = BoardSize;
    layout->childAlignment = Engine::TextAnchor::UpperLeft;

    // The controller lives on the frame, not on the grid root, so its transform, later used as the
    // grid anchor, is the frame's.
    Ref<Gameplay::GridController> grid = frame->GetGameObject()->AddComponent<Gameplay::GridController>();
    grid->gridRoot = gridRoot;
    // Passes the address of the builder, so what a cell looks like is decided in BuildCell alone.
    grid->cellPrefab = Engine::Prefab(&BuildCell);
    return grid;
}

Ref<Gameplay::ReelView> BuildReel(int index, const Ref<Engine::Transform>& rack)
{
    // A fully clear image under the visible parts: it has the reel's whole size and is the piece
    // that takes the taps.
    Ref<Engine::Image> hitArea = LayoutKit::MakeImage("Reel" + std::to_string(index), rack, nullptr, Color::Clear(), true);
    // Index 1 is the middle reel, so indices 0, 1 and 2 give -330, 0 and 330. The subtraction
    // assumes three reels; another count would leave the row off centre.
    LayoutKit::Pin(hitArea->GetRectTransform(), LayoutKit::Centre, {ReelPitch * static_cast<float>(index - 1), 0.0f}, ReelSize);
    const Ref<Engine::Transform> root = hitArea->GetTransform();

    Ref<Engine::Image> panel =
        LayoutKit::MakeImage("Panel", root, GeneratedSprites::RoundedPanel(ReelSize, ReelRadius), ReelPanelColor);
    LayoutKit::StretchOver(panel->GetRectTransform());
    // Taking the same inset off the size and the corner radius (30 - 14 = 16) keeps the window's
    // corners parallel to the panel's.
    const Vector2 windowSize = ReelSize - Vector2{ReelWindowInset, ReelWindowInset} * 2.0f;
    Ref<Engine::Image> window = LayoutKit::MakeImage("Window", root,
                                          GeneratedSprites::RoundedPanel(windowSize, ReelRadius - ReelWindowInset),
                                          LayoutKit::WellFace);
    LayoutKit::StretchOver(window->GetRectTransform(), ReelWindowInset);
    // The reverse of the window: the ring grows to 288 by 218 with radius 34, and the negative
    // inset below stretches its rectangle to match.
    const Vector2 borderSize = ReelSize + Vector2{BorderOutset, BorderOutset} * 2.0f;
    Ref<Engine::Image> border =
        LayoutKit::MakeImage("Border", root, GeneratedSprites::RoundedRing(borderSize, ReelRadius + BorderOutset, BorderWidth),
                  Color::Clear());
    LayoutKit::StretchOver(border->GetRectTransform(), -BorderOutset);
    Ref<Engine::RectTransform> shape = LayoutKit::MakeRect("Shape", root);
    LayoutKit::Pin(shape, LayoutKit::Centre, {}, {Gameplay::ReelView::FaceBoxWidth, Gameplay::ReelView::FaceBoxHeight});
    // Added after the face so that it darkens it, and before the check and the lock so that those
    // stay bright.
    Ref<Engine::Image> used =
        LayoutKit::MakeImage("Used", root, GeneratedSprites::RoundedPanel(ReelSize, ReelRadius), UsedOverlayColor);
    LayoutKit::StretchOver(used->GetRectTransform());
    used->GetGameObject()->SetActive(false);
    Ref<Engine::Text> check = LayoutKit::MakeLabel("Check", root, "\u2713", 54, CheckColor);
    LayoutKit::Pin(check->GetRectTransform(), LayoutKit::TopRight, {-14.0f, -8.0f}, {64.0f, 64.0f});
    check->GetGameObject()->SetActive(false);
    Ref<Engine::Text> lock = LayoutKit::MakeLabel("Lock", root, "HELD", 44, LockColor);
    lock->GetGameObject()->SetActive(false);

    Ref<Gameplay::ReelView> reel = hitArea->GetGameObject()->AddComponent<Gameplay::ReelView>();
    reel->background = hitArea;
    reel->shapeContainer = shape;
    reel->border = border;
    reel->placedCheck = check->GetGameObject();
    reel->heldLock = lock->GetGameObject();
    // Sits on the reel's root, so one alpha value covers all the layers above it.
    reel->canvasGroup = hitArea->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    reel->usedOverlay = used->GetGameObject();
    return reel;
}

Ref<Gameplay::ReelRackController> BuildRack(const Ref<Engine::Transform>& canvas)
{
    Ref<Engine::RectTransform> rackRect = LayoutKit::MakeRect("ReelRack", canvas);
    LayoutKit::Pin(rackRect, LayoutKit::TopCentre, {0.0f, -RackTop}, RackSize);
    Ref<Gameplay::ReelRackController> rack = rackRect->GetGameObject()->AddComponent<Gameplay::ReelRackController>();
    // The count comes from the controller, whose array is filled in index order from left to
    // right.
    for (int i = 0; i < Gameplay::ReelRackController::ReelCount; ++i) {
        rack->reels[static_cast<std::size_t>(i)] = BuildReel(i, rackRect);
    }
    return rack;
}

Ref<Engine::GameObject> BuildSpinButton(const Ref<Engine::Transform>& canvas, const Ref<Gameplay::GameManager>& gameManager)
{
    const Ref<Engine::Button> button =
        LayoutKit::MakeGlossyButton("SpinButton", canvas, LayoutKit::BottomCentre, {0.0f, SpinButtonBottom}, SpinButtonSize,
                                    LayoutKit::OrangeFace, SpinGloss, "SPIN", LayoutKit::OrangeInk, 72)
            .button;
    // The listener outlives this call, so it holds its own reference and tests it at each click:
    // without a game manager, a click does nothing.
    button->onClick.AddListener([gameManager] {
        if (gameManager) {
            gameManager->DoSpin();
        }
    });
    return button->GetGameObject();
}

} // namespace

PlayBoardLayout::Parts PlayBoardLayout::Build(const Ref<Gameplay::GameManager>& gameManager)
{
    // The game manager must not be null, since its views are written below without a test.
    Parts parts;
    parts.canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    const Ref<Engine::Transform> root = parts.canvas->GetTransform();
    LayoutKit::MakeBackdrop(root);

    Ref<Gameplay::GridController> grid = BuildBoard(root, parts);
    Ref<Gameplay::ReelRackController> rack = BuildRack(root);
    parts.spinButton = BuildSpinButton(root, gameManager);
    // Last child of those made here, so whatever is put on it draws over the board, the rack and
    // the spin button.
    parts.flyLayer = LayoutKit::MakeRect("FlyLayer", root);
    LayoutKit::StretchOver(parts.flyLayer);

    // Later layout steps read these views back, the fly layer among them, so they have to be
    // filled before Build returns.
    gameManager->views.gridController = grid;
    gameManager->views.reelRackController = rack;
    gameManager->views.gridAnchor = grid->GetTransform();
    gameManager->views.reelRackAnchor = rack->GetTransform();
    gameManager->views.flyLayer = parts.flyLayer;
    return parts;
}

} // namespace Kelvaro::Scenes
