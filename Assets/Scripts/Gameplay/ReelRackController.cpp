/*
 * Mirrors the game state onto the reels and times their spin, keeping no copy of the tray beyond
 * the last face id of each reel. Taps travel from a reel through the rack to the manager, and
 * changes come back when SyncFromState reads the state again. Init has to run first: without a
 * manager the sync, the taps and the spin do nothing.
 */
#include "Gameplay/ReelRackController.h"

#include "Effects/Audio/AudioManager.h"
#include "Engine/Routines/WaitForSeconds.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/ReelView.h"

#include <algorithm>
#include <utility>

namespace Kelvaro::Gameplay {

void ReelRackController::Init(Engine::Ref<GameManager> gm)
{
    _gm = std::move(gm);
    Engine::Ref<ReelRackController> self = this;
    for (int i = 0; i < UsedReelCount(); ++i) {
        if (const Engine::Ref<ReelView>& reel = reels[static_cast<std::size_t>(i)]) {
            reel->Init(i, [self](int idx) {
                if (self) {
                    self.Get()->OnReelTapped(idx);
                }
            });
        }
    }
    // Each reel's own Init leaves it blank and Empty, so the current tray can be drawn only after
    // the loop.
    SyncFromState();
}

void ReelRackController::OnReelTapped(int idx)
{
    if (_gm) {
        _gm->OnReelTap(idx);
    }
}

void ReelRackController::SyncFromState()
{
    if (!_gm || !_gm->State()) {
        return;
    }
    const Core::GameState& state = *_gm->State();
    for (int i = 0; i < UsedReelCount(); ++i) {
        const Engine::Ref<ReelView>& reel = reels[static_cast<std::size_t>(i)];
        if (!reel) {
            continue;
        }
        const Core::PiecePtr& piece = state.Pieces[static_cast<std::size_t>(i)];
        // A reel whose piece was placed keeps showing the shape it last landed on.
        const std::string& id = piece ? piece->ShapeId : state.ReelFaces[static_cast<std::size_t>(i)];
        const Core::ShapePtr def = id.empty() || !_gm->Data() ? nullptr : _gm->Data()->GetShape(id);
        std::string& last = _lastFace[static_cast<std::size_t>(i)];
        // A new id pops in once; an unchanged or empty one does not, so repeated syncs do not
        // replay the effect.
        const bool changed = !id.empty() && last != id;
        if (changed) {
            // Armed before SetFace, the call that uses it up.
            reel->EnablePopInOnce();
        }
        last = id;
        reel->SetFace(def);
        const ReelView::State shown = !piece                     ? ReelView::State::Placed
                                      : state.SelectedIdx == i ? ReelView::State::Selected
                                                               : ReelView::State::Live;
        reel->SetState(shown);
    }
}

Engine::Routine ReelRackController::PlaySpinAnimation(std::array<std::string, 3> targets, std::array<bool, 3>)
{
    return SpinCo(this, std::move(targets));
}

// Runs inside the game manager's spin; the land routines run on the rack, in parallel with it.
Engine::Routine ReelRackController::SpinCo(Engine::Ref<ReelRackController> self, std::array<std::string, 3> targets)
{
    if (!self || !self->_gm) {
        co_return;
    }
    if (Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance()) {
        audio->PlayReelSpin();
    }
    // Copied so that one spin keeps one stagger even if the field changes between waits.
    const float stagger = self->spinStagger;
    for (int i = 0; i < self->UsedReelCount(); ++i) {
        const Engine::Ref<ReelView> reel = self->reels[static_cast<std::size_t>(i)];
        if (!reel) {
            continue;
        }
        const Core::ShapePtr target =
            self->_gm->Data() ? self->_gm->Data()->GetShape(targets[static_cast<std::size_t>(i)]) : nullptr;
        self->StartRoutine(reel->PlayLandAnimation(target, SpinDurations[static_cast<std::size_t>(i)]));
        co_await Engine::WaitForSeconds(stagger);
        // The rack may have been destroyed during the wait.
        if (!self) {
            co_return;
        }
    }
    // The last reel starts two staggers in. With three reels and the default 0.08 this is 0.5 -
    // 0.16 + 0.12 = 0.46 s, after 0.24 s of staggers, so the spin takes about 0.70 s.
    const float remaining = SpinDurations.back() - 2.0f * stagger + SpinTail;
    if (remaining > 0.0f) {
        co_await Engine::WaitForSeconds(remaining);
    }
}

// The scene may set more or fewer reels than three; the smaller count keeps an index inside both
// the vector and the three-slot arrays.
int ReelRackController::UsedReelCount() const
{
    return std::min(static_cast<int>(reels.size()), ReelCount);
}

} // namespace Kelvaro::Gameplay
