#pragma once

#include "Engine/Text/FormatArg.h"
#include "Engine/Text/NumberCulture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Text formatting shared by the game. Composite formats take "{index}" or "{index:spec}" holes
// ("{{" and "}}" write braces). Specs for numbers: "N"/"Nd" (group separators, d decimals,
// default 2), "F"/"Fd" (fixed, d decimals, default 2), "D"/"Dd" (whole number padded to d digits)
// and custom "0", "0.0", "0.00"... (fixed with as many decimals as zeros after the point).
// Without a spec numbers are written plainly, booleans as "True"/"False". Numbers use the current
// culture's separators. A hole whose index has no argument, or an unclosed brace, throws
// std::invalid_argument: that is a mistake in the format text.
class TextFormat {
public:
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args)
    {
        return FormatList(format, {FormatArg(args)...});
    }
    static std::string FormatList(std::string_view format, const std::vector<FormatArg>& args);

    static NumberCulture CurrentCulture();
    static void SetCurrentCulture(NumberCulture culture);

    // Whole number with a group separator every three digits ("N0").
    static std::string GroupDigits(std::int64_t value);
    static std::string GroupDigitsInvariant(std::int64_t value);

    // Upper and lower case of ASCII, Latin-1, Latin Extended-A, basic Greek and Cyrillic letters;
    // other characters pass unchanged. The current cultures we support case like the invariant one.
    static std::string ToUpperInvariant(std::string_view text);
    static std::string ToLowerInvariant(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);

    static std::string BoolText(bool value);

    // The text without the ASCII white space (space, tab, line breaks, vertical tab, form feed) at either end.
    static std::string_view Trim(std::string_view text);

    // Length in UTF-16 code units; a malformed byte counts as one unit.
    static std::size_t Utf16Length(std::string_view text);
};

} // namespace Engine
