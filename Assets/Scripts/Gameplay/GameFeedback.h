#pragma once

#include "Core/LineClearOutcome.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Color.h"
#include "Engine/Base/Vector3.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Gameplay/PlayViews.h"

#include <memory>
#include <string>

namespace Kelvaro::Gameplay {

class GameManager;

// What the player sees and hears of the game manager's moves: popups, floating texts, confetti,
// sounds, shakes, the board pulse, slow motion and coin flights. Fire-and-forget: nothing here changes
// the game state, and each call is skipped when the layer, sprite or effect it needs is not there.
// Made for one call on the manager whose views it reads.
class GameFeedback {
public:
    explicit GameFeedback(const GameManager& manager);

    // The sound player is a persistent service; without one the game plays on silently.
    template <class... Args>
    static void PlaySound(void (Effects::AudioManager::*sound)(Args...), Args... args)
    {
        if (Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance()) {
            ((*audio).*sound)(args...);
        }
    }

    // A reel pair: the x2 popup over the reels.
    void PairPopup() const;
    void Milestone(int points) const;
    void NewBest() const;

    // The line-clear groups, in the order the clear runs them.
    void ClearConfetti(const Core::LineClearOutcome& clear) const;
    void ClearSoundAndShake(int lines) const;
    void Score(const Core::LineClearOutcome& clear) const;
    void PowerPopups(const Core::LineClearOutcome& clear) const;
    void Combo(int chains) const;
    void Praise(int chains) const;
    void ClearCoins(const Core::LineClearOutcome& clear) const;

    // Refusals, answered on the reels: a spin while pieces remain wobbles the reels that hold them, a
    // piece that does not fit where it was put wobbles its own reel.
    void SpinRefused() const;
    void PlacementRefused(int slot) const;

private:
    Engine::Vector3 BelowScoreRow(Engine::Vector3 at, float height) const;
    void DriftText(Engine::Vector3 at, const std::string& text, Engine::Color color, int fontSize, float duration) const;
    void DriftSprite(Engine::Vector3 at, const std::shared_ptr<const Engine::Sprite>& sprite, float width,
                     float duration) const;

    const GameManager& _manager;
    const PlayViews& _views;
};

} // namespace Kelvaro::Gameplay
