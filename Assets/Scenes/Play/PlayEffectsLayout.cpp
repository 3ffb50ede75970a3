/*
 * Adds visual feedback to a screen that already stands: a border over the board frame, coin
 * flights towards the coin counter, and word sprites for the popups. The frame arrives through the
 * board's Parts, while the fly layer and the HUD are read from the game manager's views, so both
 * must be set beforehand. The word sprites are kept in one static set that later builds share. The
 * three steps do not depend on each other.
 */
#include "Scenes/Play/PlayEffectsLayout.h"

#include "Effects/Feedback/BannerSprites.h"
#include "Effects/Feedback/BoardEffects.h"
#include "Effects/Feedback/CoinFlyController.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/GameManager.h"
#include "Scenes/Kits/LayoutKit.h"
#include "UI/GeneratedSprites.h"
#include "UI/Text/GlyphSprites.h"
#include "UI/Hud/HudController.h"
#include "UI/Text/SpriteNumber.h"

#include <memory>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Style = UI::GlyphSprites::Style;
using SpritePtr = std::shared_ptr<const Engine::Sprite>;

// The border sits just outside the frame's edge, so it reads as a glow around the board.
constexpr float BorderOutset = 8.0f;
// The board frame's corner radius of 36 plus the outset of 8, which keeps the ring's corners
// parallel to the frame's.
constexpr float BorderRadius = 44.0f;
// Of the 12, 8 lie outside the frame and 4 overlap its edge, so no gap shows between them.
constexpr float BorderThickness = 12.0f;
// Red with zero alpha: the border is there from the start but unseen until its alpha is raised.
constexpr Color BorderHidden{1.0f, 0.2f, 0.2f, 0.0f};

// MakePopupArt fills this by position, so a field added or moved here needs the same change in its
// return list, or words end up under the wrong names.
struct PopupArt {
    SpritePtr good, goodJob, awesome, incredible;
    SpritePtr gold, rainbow, zap, boom;
    SpritePtr newBest, matchX2;
};

Style Gradient(Color top, Color bottom, Color outline)
{
    // The last value is shared by all the styles made here; the gold one used for praise comes
    // ready-made from GlyphSprites.
    return {top, bottom, outline, 5};
}

PopupArt MakePopupArt()
{
    using Effects::BannerSprites;
    const Style praise = UI::GlyphSprites::Gold();
    const Style hot = Gradient(Color::FromBytes(255, 214, 140), Color::FromBytes(240, 70, 40), Color::FromBytes(70, 10, 5));
    const Style gold = Gradient(Color::FromBytes(255, 250, 190), Color::FromBytes(230, 150, 10), Color::FromBytes(80, 40, 0));
    const Style rainbow =
        Gradient(Color::FromBytes(255, 160, 235), Color::FromBytes(120, 100, 255), Color::FromBytes(40, 10, 70));
    const Style zap = Gradient(Color::FromBytes(215, 250, 255), Color::FromBytes(40, 165, 255), Color::FromBytes(5, 25, 70));
    const Style best = Gradient(Color::FromBytes(255, 220, 250), Color::FromBytes(255, 80, 190), Color::FromBytes(70, 5, 45));
    const Style match = Gradient(Color::FromBytes(210, 255, 200), Color::FromBytes(40, 200, 90), Color::FromBytes(5, 55, 20));
    // Some words share a look on purpose of economy: "AWESOME!" and "BOOM!" use hot, "INCREDIBLE!"
    // and "NEW BEST!" use best.
    return {
        BannerSprites::Word("GOOD!", praise),       BannerSprites::Word("GOOD JOB!", praise),
        BannerSprites::Word("AWESOME!", hot),       BannerSprites::Word("INCREDIBLE!", best),
        BannerSprites::Word("GOLD!", gold),         BannerSprites::Word("RAINBOW!", rainbow),
        BannerSprites::Word("ZAP!", zap),           BannerSprites::Word("BOOM!", hot),
        BannerSprites::Word("NEW BEST!", best),     BannerSprites::Word("x2!", match),
    };
}

// Drawn once per run: the words take a moment to render and never change.
const PopupArt& Art()
{
    // A function-local static is set up on the first call, so the cost falls on the first build of
    // this screen, not on program start.
    static const PopupArt art = MakePopupArt();
    return art;
}

void SetPopupSprites(Gameplay::GameManager& gameManager)
{
    // The assignments copy shared pointers, so each game manager refers to the same sprites and
    // none are drawn again.
    const PopupArt& art = Art();
    gameManager.views.popupGood = art.good;
    gameManager.views.popupGoodJob = art.goodJob;
    gameManager.views.popupAwesome = art.awesome;
    gameManager.views.popupIncredible = art.incredible;
    gameManager.views.popupGold = art.gold;
    gameManager.views.popupRainbow = art.rainbow;
    gameManager.views.popupZap = art.zap;
    gameManager.views.popupBoom = art.boom;
    gameManager.views.popupNewBest = art.newBest;
    gameManager.views.popupMatchX2 = art.matchX2;
}

// Over the frame's cells, as the frame's last child, so it shakes with the board and takes no taps.
Ref<Engine::Image> BuildDangerBorder(const Ref<Engine::RectTransform>& frame)
{
    // Reads the frame's laid-out size, 986 a side, and gets 986 + 16 = 1002. The sprite is drawn
    // for that size, so the ring is not distorted when stretched over the frame.
    const Engine::Vector2 size = frame->GetRect().Size() + Engine::Vector2(BorderOutset, BorderOutset) * 2.0f;
    Ref<Engine::Image> border = LayoutKit::MakeImage(
        "DangerBorder", frame, UI::GeneratedSprites::RoundedRing(size, BorderRadius, BorderThickness), BorderHidden);
    LayoutKit::StretchOver(border->GetRectTransform(), -BorderOutset);
    return border;
}

void BuildBoardEffects(const Ref<Engine::Image>& frame)
{
    // A separate object without a parent; it reaches the board through its two references.
    Ref<Effects::BoardEffects> effects = Engine::GameObject::Create("BoardEffects")->AddComponent<Effects::BoardEffects>();
    effects->background = frame;
    effects->dangerBorder = BuildDangerBorder(frame->GetRectTransform());
}

// Picks where coins fly to. The sprite number wins over the plain text, and the result is null if
// there is no HUD or it has neither readout.
Ref<Engine::RectTransform> CoinCounterOf(const Ref<UI::HudController>& hud)
{
    if (!hud) {
        return nullptr;
    }
    if (hud->coinsNumber) {
        return Engine::RefCast<Engine::RectTransform>(hud->coinsNumber->GetTransform());
    }
    return hud->coinsText ? hud->coinsText->GetRectTransform() : nullptr;
}

void BuildCoinFlights(Gameplay::GameManager& gameManager)
{
    Ref<Effects::CoinFlyController> coins =
        Engine::GameObject::Create("CoinFly")->AddComponent<Effects::CoinFlyController>();
    // Both this layer and the HUD below are copied at this moment; views set later would not reach
    // the coin controller.
    coins->flyLayer = gameManager.views.flyLayer;
    coins->target = CoinCounterOf(gameManager.views.hud);
    coins->coinSprite = Effects::BannerSprites::Coin();
    gameManager.views.coinFly = coins;
}

} // namespace

void PlayEffectsLayout::Build(const PlayBoardLayout::Parts& board, const Ref<Gameplay::GameManager>& gameManager)
{
    BuildBoardEffects(board.gridFrame);
    BuildCoinFlights(*gameManager);
    SetPopupSprites(*gameManager);
}

} // namespace Kelvaro::Scenes
