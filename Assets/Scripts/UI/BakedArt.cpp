/*
 * Get tries the stored picture first and otherwise returns a fresh drawing without keeping it.
 * Once DrawEverything sets the shared flag, which stays set, Get skips the files and draws into
 * the map that Drawn exposes, so the flag must be set before the first Get whose picture is wanted
 * there.
 */
#include "UI/BakedArt.h"

#include "Engine/Render/Sprite.h"
#include "Engine/Storage/Resources.h"

#include <algorithm>
#include <cstdio>

namespace Kelvaro::UI {

namespace {

struct BakeState {
    bool drawEverything = false;
    std::map<std::string, std::shared_ptr<const Engine::Texture>> drawn;
};

BakeState& State()
{
    static BakeState state;
    return state;
}

} // namespace

std::shared_ptr<const Engine::Texture> BakedArt::Get(const std::string& name,
                                                     const std::function<std::shared_ptr<const Engine::Texture>()>& draw)
{
    BakeState& state = State();
    if (!state.drawEverything) {
        if (const auto stored = Engine::Resources::Load<Engine::Sprite>(Folder + name)) {
            return stored->GetTexture();
        }
        return draw();
    }
    // The reference fills the map entry itself; a null from draw is retried next time.
    std::shared_ptr<const Engine::Texture>& picture = state.drawn[name];
    if (!picture) {
        picture = draw();
    }
    return picture;
}

void BakedArt::DrawEverything()
{
    State().drawEverything = true;
}

const std::map<std::string, std::shared_ptr<const Engine::Texture>>& BakedArt::Drawn()
{
    return State().drawn;
}

std::string BakedArt::NamePart(float value)
{
    char text[32];
    // Nine significant digits keep different floats apart: 0.5 gives "0p5", -2 gives "m2".
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    std::string part(text);
    std::replace(part.begin(), part.end(), '.', 'p');
    std::replace(part.begin(), part.end(), '-', 'm');
    return part;
}

} // namespace Kelvaro::UI
