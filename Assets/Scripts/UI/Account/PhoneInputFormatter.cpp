/*
 * Rewrites the phone field after each edit: the digits are pulled out of the text, a leading
 * country code is dropped, the rest is cut to ten and laid out again, and the caret goes to the
 * end. ToE164 takes the same digit steps without the cut, so a number that is too long is refused
 * there and not shortened.
 */
#include "UI/Account/PhoneInputFormatter.h"

#include "Engine/Base/ScopeExit.h"

namespace Kelvaro::UI {

namespace {

constexpr std::size_t UsDigits = 10;
constexpr char CountryCode = '1';

} // namespace

void PhoneInputFormatter::Awake()
{
    _field = GetComponent<Engine::InputField>();
    Engine::Ref<PhoneInputFormatter> self = this;
    _listener = _field->onValueChanged.AddListener([self](const std::string& raw) {
        if (self) {
            self->OnValueChanged(raw);
        }
    });
}

void PhoneInputFormatter::OnDestroy()
{
    if (_field) {
        _field->onValueChanged.RemoveListener(_listener);
    }
}

void PhoneInputFormatter::OnValueChanged(const std::string& raw)
{
    if (_suppress) {
        return;
    }
    std::string digits = NationalDigits(ExtractDigits(raw));
    if (digits.size() > UsDigits) {
        digits.resize(UsDigits);
    }
    const std::string formatted = FormatUs(digits);
    if (formatted == raw) {
        return;
    }
    // A change event raised by SetText would come back into this method; the flag makes that
    // nested call return at once, and the scope exit clears it on every way out.
    _suppress = true;
    const Engine::ScopeExit written([this] { _suppress = false; });
    _field->SetText(formatted);
    _field->SetCaretPosition(static_cast<int>(formatted.size()));
}

std::string PhoneInputFormatter::ExtractDigits(std::string_view s)
{
    std::string digits;
    digits.reserve(s.size());
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    return digits;
}

std::string PhoneInputFormatter::NationalDigits(std::string digits)
{
    if (digits.size() > UsDigits && digits.front() == CountryCode) {
        digits.erase(0, 1);
    }
    return digits;
}

std::string PhoneInputFormatter::FormatUs(std::string_view digits)
{
    const std::size_t n = digits.size();
    if (n == 0) {
        return {};
    }
    // The closing bracket waits for the fourth digit: "555" gives "(555" and "5551" gives "(555)
    // 1". Deleting that last digit gives "(555" again, so a backspace is not undone by the
    // separator.
    if (n <= 3) {
        return "(" + std::string(digits);
    }
    const std::string area = "(" + std::string(digits.substr(0, 3)) + ") ";
    if (n <= 6) {
        return area + std::string(digits.substr(3));
    }
    return area + std::string(digits.substr(3, 3)) + "-" + std::string(digits.substr(6));
}

std::optional<std::string> PhoneInputFormatter::ToE164(std::string_view formattedOrRaw)
{
    const std::string digits = NationalDigits(ExtractDigits(formattedOrRaw));
    if (digits.size() != UsDigits) {
        return std::nullopt;
    }
    return "+1" + digits;
}

} // namespace Kelvaro::UI
