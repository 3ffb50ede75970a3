/*
 * Shows an integer as digit images and animates changes to it. SetValue either stores the value at
 * once or starts a routine that moves _value towards the target frame by frame; both ways redraw
 * through Refresh. During a count _value holds the step on show, not the target, so a new count
 * sets off from what the player sees. The count and the scale punch are separate routines, each
 * with its own handle, so that a new one can stop its predecessor.
 */
#include "UI/Text/SpriteNumber.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Routines/WaitForNextFrame.h"
#include "UI/Text/SpriteRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace Kelvaro::UI {

namespace {

// Rounds half to even, kept inside the int range.
int RoundToInt(float value)
{
    const float rounded = std::nearbyintf(value);
    // As a float this limit becomes 2147483648, the first value past the int range, so the test
    // catches it before a cast that would be undefined.
    if (rounded >= 2147483647.0f) {
        return INT_MAX;
    }
    if (rounded <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

// Counts the characters without commas but with a minus sign: 999 gives 3, 1000 gives 4 and -10
// gives 3.
std::size_t PlainLength(int value)
{
    return std::to_string(value).size();
}

} // namespace

void SpriteNumber::SetDigits(Digits sprites)
{
    digits = std::move(sprites);
    ForceRefresh();
}

void SpriteNumber::Configure(float w, float h, float s)
{
    digitWidth = w;
    digitHeight = h;
    spacing = s;
    Refresh();
}

void SpriteNumber::SetCommas(bool on)
{
    showCommas = on;
    Refresh();
}

float SpriteNumber::CountDuration(int from, int to)
{
    // Subtracts in 64 bits, since the distance between two ints can overflow an int. The time is
    // 0.2 seconds plus 0.0001 per unit: 1000 takes 0.3, and 4000 or more takes the full 0.6.
    const double distance = std::abs(static_cast<double>(static_cast<std::int64_t>(to) - from));
    return std::clamp(static_cast<float>(distance * 0.0001 + 0.2), 0.2f, 0.6f);
}

void SpriteNumber::SetValue(int value)
{
    if (value == _value) {
        return;
    }
    // The first value is set directly, as nothing is on show yet to count from.
    if (_enableAnim && _value != NeverSet && IsActiveAndEnabled()) {
        const float duration = CountDuration(_value, value);
        StopCount();
        _animCo = StartRoutine(AnimToValue(value, duration));
        return;
    }
    StopCount();
    _value = value;
    Refresh();
}

void SpriteNumber::StopCount()
{
    StopRoutine(_animCo);
    _animCo = {};
}

Engine::Routine SpriteNumber::AnimToValue(int target, float dur)
{
    const int from = _value;
    // The distance can exceed the int range; only its float share is added back.
    const float distance = static_cast<float>(static_cast<std::int64_t>(target) - from);
    float t = 0.0f;
    int lastShown = from;
    std::size_t lastLength = PlainLength(from);
    while (t < dur) {
        t += Engine::Time::DeltaTime();
        const float p = std::clamp(t / dur, 0.0f, 1.0f);
        // Cubic ease-out, quick at first and slow at the end: halfway through the time, 1 - 0.5
        // cubed = 0.875 of the distance is covered.
        const float eased = 1.0f - std::pow(1.0f - p, 3.0f);
        const int shown = RoundToInt(static_cast<float>(from) + distance * eased);
        // Frames in which the rounded number stays the same skip the redraw.
        if (shown != lastShown) {
            _value = shown;
            Refresh();
            const std::size_t length = PlainLength(shown);
            if (length != lastLength) {
                Punch(LengthPunch);
                lastLength = length;
            }
            lastShown = shown;
        }
        co_await Engine::WaitForNextFrame();
    }
    // Sets the target exactly, because a float cannot hold every large int: a count from 0 to
    // 16777217 would otherwise stop at 16777216.
    _value = target;
    Refresh();
    Punch(FinalPunch);
    _animCo = {};
}

void SpriteNumber::Punch(float magnitude)
{
    // Stops a running punch first, so that two routines never set the scale in turns.
    StopRoutine(_punchCo);
    _punchCo = StartRoutine(PunchCo(magnitude));
}

Engine::Routine SpriteNumber::PunchCo(float magnitude)
{
    Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(GetTransform());
    if (!rect) {
        co_return;
    }
    float t = 0.0f;
    while (t < PunchSeconds) {
        t += Engine::Time::DeltaTime();
        const float p = std::clamp(t / PunchSeconds, 0.0f, 1.0f);
        // Half a sine wave: the scale leaves 1, peaks at 1 + magnitude halfway (1.22 for
        // FinalPunch) and comes back.
        const float s = 1.0f + magnitude * std::sin(std::numbers::pi_v<float> * p);
        rect->SetLocalScale({s, s, s});
        co_await Engine::WaitForNextFrame();
    }
    // The sine of a float pi is not exactly zero, so the scale is put back to exactly 1.
    rect->SetLocalScale(Engine::Vector3::One());
    _punchCo = {};
}

std::string SpriteNumber::ValueText() const
{
    return showCommas ? Engine::TextFormat::GroupDigitsInvariant(_value) : std::to_string(_value);
}

float SpriteNumber::CharacterWidth(char character) const
{
    if (character >= '0' && character <= '9') {
        // Indexes without a check: PlaceDigits has made sure of ten entries before it measures
        // anything.
        const std::shared_ptr<const Engine::Sprite>& sprite = digits[static_cast<std::size_t>(character - '0')];
        if (sprite && sprite->PixelRect().height > 0.0f) {
            // Keeps the sprite's proportions: a picture of 60 by 120 at a digitHeight of 56 is 28
            // wide.
            return digitHeight * sprite->PixelRect().width / sprite->PixelRect().height;
        }
        return digitWidth;
    }
    return character == ',' ? 0.4f * digitWidth : 0.0f;
}

void SpriteNumber::Refresh()
{
    _row.RemoveForeignChildren(GetTransform());
    // Placing comes first, as its count is the first slot to hide; a count of 0 hides the whole
    // row.
    _row.HideFrom(PlaceDigits());
}

// Nothing shows until a value is set.
std::size_t SpriteNumber::PlaceDigits()
{
    if (_value == NeverSet || digits.size() < DigitCount) {
        return 0;
    }
    const std::string text = ValueText();
    const std::vector<float> widths = SpriteRow::Widths(text, [this](char character) { return CharacterWidth(character); });
    const float total = SpriteRow::Span(widths, spacing);

    float k = 1.0f;
    if (Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(GetTransform())) {
        const float available = rect->GetRect().width;
        if (available > 0.0f && total > available) {
            // One factor shrinks widths, height and gaps alike: a total of 200 in 150 available
            // gives 0.75, so a digit 56 high is drawn at 42.
            k = available / total;
        }
    }
    std::size_t placed = 0;
    float x = -(total * k) / 2.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const float w = k * widths[i];
        const char character = text[i];
        if (character >= '0' && character <= '9') {
            const std::shared_ptr<const Engine::Sprite>& sprite = digits[static_cast<std::size_t>(character - '0')];
            if (sprite) {
                // Slots count images while i counts characters, so a comma leaves no unused slot:
                // "1,234" fills slots 0 to 3 under the names D0_1, D2_2, D3_3 and D4_4.
                _row.Place(GetTransform(), placed++, "D" + std::to_string(i) + "_" + character, {w, digitHeight * k},
                           {x + w / 2.0f, 0.0f}, sprite, false);
            }
        }
        x += w + spacing * k;
    }
    return placed;
}

} // namespace Kelvaro::UI
