#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Objects/SingletonSlot.h"

#include <memory>
#include <string>

namespace Kelvaro::Effects {

// The persistent block-theme manager: the equipped theme's block sprites.
class ThemeManager : public Engine::Component {
public:
    static Engine::Ref<ThemeManager> Instance();

    // A block sprite of the equipped theme for the shape id, or none.
    std::shared_ptr<const Engine::Sprite> GetSpriteForShape(const std::string& shapeId) const;
    // A block sprite of the equipped theme for the colour, or none.
    std::shared_ptr<const Engine::Sprite> GetSpriteForColor(const Engine::Color& color) const;

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<ThemeManager> _instance;
};

} // namespace Kelvaro::Effects
