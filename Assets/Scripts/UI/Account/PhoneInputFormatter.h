#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/UI/InputField.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Kelvaro::UI {

// Keeps the phone field of the redemption flow at a US number of at most ten digits, shown as
// (555) 123-4567 and built up as digits arrive. A leading country code 1 of an eleven-digit entry
// (a pasted "+1 (555) 123-4567") is taken off, so it never becomes part of the ten.
class PhoneInputFormatter : public Engine::Component {
public:
    using RequiredComponents = std::tuple<Engine::InputField>;

    // "+1" and the ten digits of a formatted or raw US number (with or without its country code);
    // none for anything else.
    static std::optional<std::string> ToE164(std::string_view formattedOrRaw);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(const std::string& raw);

    static std::string ExtractDigits(std::string_view s);
    // The digits without a leading country code 1 when there are more than ten.
    static std::string NationalDigits(std::string digits);
    static std::string FormatUs(std::string_view digits);

    Engine::Ref<Engine::InputField> _field;
    int _listener = 0;
    bool _suppress = false;
};

} // namespace Kelvaro::UI
