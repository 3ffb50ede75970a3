#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Sprite.h"

#include <memory>

namespace Kelvaro::UI {

// The menu's coloured art, painted at the size it is shown (one pixel per canvas unit), by the build
// (tools/GameArt) or, for a picture it did not store, at run time. Each sprite is made once and shared.
class MenuSprites {
public:
    static constexpr float ToggleWidth = 150.0f;
    static constexpr float ToggleHeight = 76.0f;

    static constexpr float ShopButtonWidth = 250.0f;
    static constexpr float ShopButtonHeight = 84.0f;
    static constexpr float IconSize = 56.0f;

    static constexpr float RedeemWidth = 220.0f;
    static constexpr float RedeemHeight = 84.0f;
    static constexpr float GiftCardWidth = 230.0f;
    static constexpr float GiftCardHeight = 146.0f;

    static constexpr float SignInWidth = 300.0f;
    static constexpr float SignInHeight = 96.0f;

    enum class ShopAction { Buy, Equip, Equipped };

    // A switch: green with its knob to the right when on, grey with its knob to the left when off.
    static std::shared_ptr<const Engine::Sprite> ToggleSwitch(bool on);
    // The face of a theme card's button with its caption: BUY (green), EQUIP (violet), EQUIPPED (gold rim).
    static std::shared_ptr<const Engine::Sprite> ShopButton(ShopAction action);
    // The currency marks beside a price.
    static std::shared_ptr<const Engine::Sprite> CoinIcon();
    static std::shared_ptr<const Engine::Sprite> GemIcon();
    static std::shared_ptr<const Engine::Sprite> TokenIcon();
    // The orange REDEEM face of a reward card's button.
    static std::shared_ptr<const Engine::Sprite> RedeemButton();
    // A gift card in that colour with a ribbon and its face value ("$25"); one picture per face value,
    // coloured as first asked.
    static std::shared_ptr<const Engine::Sprite> GiftCard(int usd, Engine::Color color);
    // The platform sign-in button: blue with a player badge and SIGN IN, or dark with a green tick and
    // SIGNED IN once the account is linked.
    static std::shared_ptr<const Engine::Sprite> SignInButton(bool signedIn);
};

} // namespace Kelvaro::UI
