#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "UI/Text/SpriteRow.h"

#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Kelvaro::UI {

// An integer drawn as a centred row of digit sprites, shrunk to fit its rectangle, that can count up
// to a new value and punches its scale when the count ends or the number of characters changes.
class SpriteNumber : public Engine::Component {
public:
    using Digits = std::vector<std::shared_ptr<const Engine::Sprite>>;

    static constexpr int DigitCount = 10;
    static constexpr int NeverSet = INT_MIN;
    static constexpr float LengthPunch = 0.18f;
    static constexpr float FinalPunch = 0.22f;
    static constexpr float PunchSeconds = 0.18f;

    // --- Set in the scene ---
    // Sprite for each digit, index 0..9.
    Digits digits = Digits(DigitCount);
    float digitWidth = 36.0f;
    float digitHeight = 56.0f;
    float spacing = 0.0f;
    bool showCommas = false;

    void SetDigits(Digits sprites);
    const Digits& GetDigits() const { return digits; }
    void Configure(float w, float h, float s);
    void SetCommas(bool on);
    void SetAnimated(bool on) { _enableAnim = on; }
    void SetValue(int value);
    void ForceRefresh() { Refresh(); }

    int Value() const { return _value; }
    // How long a count-up over this distance takes.
    static float CountDuration(int from, int to);

private:
    int _value = NeverSet;
    Engine::RoutineHandle _animCo;
    bool _enableAnim = true;
    Engine::RoutineHandle _punchCo;
    SpriteRow _row;

    void Refresh();
    // Places the value's digit images; gives how many.
    std::size_t PlaceDigits();
    std::string ValueText() const;
    float CharacterWidth(char character) const;
    Engine::Routine AnimToValue(int target, float dur);
    void Punch(float magnitude);
    Engine::Routine PunchCo(float magnitude);
    void StopCount();
};

} // namespace Kelvaro::UI
