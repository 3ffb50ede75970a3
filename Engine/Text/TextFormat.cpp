/*
 * Expands composite formats such as "{0:N2}" and provides case mapping, trimming and length
 * helpers for UTF-8 text. FormatList copies literal text and passes holes to AppendHole, which
 * picks the argument and calls FormatOne; that one parses the spec and routes numbers to
 * FormatInteger or FormatReal. Fixed-style output goes through a Digits value, so sign, grouping
 * and separators are joined in one place, Compose. The current culture is shared by the whole
 * process behind a mutex, and formatting works on a copy of it. Case mapping decodes code points,
 * maps them by range and encodes them again.
 */
#include "Engine/Text/TextFormat.h"

#include "Engine/Text/IntegerText.h"
#include "Engine/Text/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

// The mutex guards the culture: CultureNow and SetCurrentCulture hold it while they touch the
// value.
struct CultureHolder {
    std::mutex mutex;
    NumberCulture culture;
};

CultureHolder& Holder()
{
    // Built on the first call, so code running during static initialization can already format
    // numbers.
    static CultureHolder holder;
    return holder;
}

// The copy is made while the lock is held, so a later SetCurrentCulture cannot change the
// separators under a caller that is still formatting.
NumberCulture CultureNow()
{
    std::lock_guard lock(Holder().mutex);
    return Holder().culture;
}

std::string InsertGroups(const std::string& digits, const std::string& separator)
{
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Positions count from the right end, so the digits must come without a sign. "1234567"
        // has 6 digits left at i = 1 and 3 at i = 4, giving "1,234,567"; the i > 0 test keeps
        // "123" from starting with a separator.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += separator;
        }
        grouped += digits[i];
    }
    return grouped;
}

// A number spec reduced to what it asks for: "N2" -> Number with 2 decimals, "0.0" -> Fixed with 1.
struct NumberSpec {
    enum class Kind { General, Number, Fixed, Padded } kind = Kind::General;
    int digits = 0;
};

// Reads what follows the letter of a spec. "N" alone takes the fallback and equals "N2", while
// "N0" really asks for no decimals; "N100" and "N2x" throw.
int DigitsOf(std::string_view count, int fallback)
{
    if (count.empty()) {
        return fallback;
    }
    const std::optional<int> value = IntegerText::Parse<int>(count);
    if (!value || *value > 99) {
        throw std::invalid_argument("bad precision in number format \"" + std::string(count) + "\"");
    }
    return *value;
}

// Counts the zeros after the point, or gives none when the spec is not a pure zero pattern: "0.00"
// gives 2, "0" gives 0, and "0." and ".0" are refused. Zeros before the point set no width, so
// "000" formats like "0".
std::optional<int> CustomFixedDecimals(std::string_view spec)
{
    const std::size_t point = spec.find('.');
    const std::string_view whole = spec.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : spec.substr(point + 1);
    const auto allZeros = [](std::string_view part) { return part.find_first_not_of('0') == std::string_view::npos; };
    if (whole.empty() || !allZeros(whole) || !allZeros(decimals) || (point != std::string_view::npos && decimals.empty())) {
        return std::nullopt;
    }
    return static_cast<int>(decimals.size());
}

NumberSpec ParseSpec(std::string_view spec)
{
    if (spec.empty()) {
        return {};
    }
    // Clearing bit 0x20 makes an ASCII letter upper case, so "n2" works like "N2". A leading '0'
    // turns into 0x10, matches no letter and reaches the custom pattern below.
    const char letter = static_cast<char>(spec[0] & ~0x20);
    const std::string_view count = spec.substr(1);
    if (letter == 'N') return {NumberSpec::Kind::Number, DigitsOf(count, 2)};
    if (letter == 'F') return {NumberSpec::Kind::Fixed, DigitsOf(count, 2)};
    if (letter == 'D') return {NumberSpec::Kind::Padded, DigitsOf(count, 0)};
    if (const std::optional<int> decimals = CustomFixedDecimals(spec)) {
        return {NumberSpec::Kind::Fixed, *decimals};
    }
    throw std::invalid_argument("unsupported number format \"" + std::string(spec) + "\"");
}

// Sign, whole digits and decimal digits of a number, before separators are chosen.
struct Digits {
    bool negative = false;
    std::string whole;
    std::string decimals;
};

std::string Compose(const Digits& digits, const NumberSpec& spec, const NumberCulture& culture)
{
    std::string text = digits.negative ? "-" : "";
    text += spec.kind == NumberSpec::Kind::Number ? InsertGroups(digits.whole, culture.GroupSeparator) : digits.whole;
    // With no decimals the separator is left out too, so "N0" does not end in a point.
    if (!digits.decimals.empty()) {
        text += culture.DecimalSeparator + digits.decimals;
    }
    return text;
}

std::string FormatInteger(const FormatArg::Integer& number, const NumberSpec& spec, const NumberCulture& culture)
{
    // A zero magnitude drops its sign, so "-0" cannot appear.
    Digits digits{number.Negative && number.Magnitude != 0, std::to_string(number.Magnitude), ""};
    // The width counts digits without the sign: -42 with "D5" becomes "-00042". A longer number is
    // not cut.
    if (spec.kind == NumberSpec::Kind::Padded && static_cast<int>(digits.whole.size()) < spec.digits) {
        digits.whole.insert(0, static_cast<std::size_t>(spec.digits) - digits.whole.size(), '0');
    }
    // The decimals of a whole number are plain zeros, so 5 with "F2" is "5.00". Staying out of
    // floating point keeps large 64-bit values exact.
    if (spec.kind == NumberSpec::Kind::Number || spec.kind == NumberSpec::Kind::Fixed) {
        digits.decimals.assign(static_cast<std::size_t>(spec.digits), '0');
    }
    return Compose(digits, spec, culture);
}

std::string NonFinite(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

// Rounds half away from zero, as players expect "2.5" to show as "3".
Digits FixedDigits(double value, int decimals)
{
    // Scaling turns the wanted decimals into whole digits: 1.25 with one decimal becomes 12.5,
    // rounds to 13 and is split into "1" and "3" below.
    const double scaled = std::fabs(value) * std::pow(10.0, decimals);
    std::string all;
    // From 9.0e15 up a double has no fraction left, so "%.0f" has nothing to round, and values too
    // large for 64 bits still get printed.
    if (scaled < 9.0e15) {
        all = std::to_string(static_cast<std::uint64_t>(std::round(scaled)));
    } else {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
        all = buffer;
    }
    // Leaves at least one digit before the point: 0.05 with 2 decimals is "5" here, is padded to
    // "005" and splits into "0" and "05".
    if (static_cast<int>(all.size()) <= decimals) {
        all.insert(0, static_cast<std::size_t>(decimals) + 1 - all.size(), '0');
    }
    const std::size_t split = all.size() - static_cast<std::size_t>(decimals);
    return {std::signbit(value), all.substr(0, split), all.substr(split)};
}

// Without a precision, to_chars writes the shortest text that reads back as the same value of its
// type. Real must therefore stay float for a float: 0.1f gives "0.1", but widened to double it
// would give "0.10000000149011612".
template <class Real>
std::string ShortestText(Real value, const NumberCulture& culture)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& character : text) {
        if (character == 'e') {
            character = 'E';
        }
    }
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, culture.DecimalSeparator);
    }
    return text;
}

template <class Real>
std::string FormatReal(Real value, const NumberSpec& spec, const NumberCulture& culture)
{
    // Tested before the kind, so NaN and the infinities give their names even with "D", which
    // throws for finite values.
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    switch (spec.kind) {
    case NumberSpec::Kind::General: return ShortestText(value, culture);
    case NumberSpec::Kind::Padded: throw std::invalid_argument("format \"D\" needs a whole number");
    default: return Compose(FixedDigits(value, spec.digits), spec, culture);
    }
}

std::string FormatOne(const FormatArg& arg, std::string_view spec, const NumberCulture& culture)
{
    const FormatArg::Value& value = arg.Get();
    // Texts and booleans return before the spec is parsed, so a spec on them is ignored, even one
    // that would throw for a number.
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return TextFormat::BoolText(*flag);
    }
    const NumberSpec parsed = ParseSpec(spec);
    if (const auto* integer = std::get_if<FormatArg::Integer>(&value)) {
        return FormatInteger(*integer, parsed, culture);
    }
    if (const auto* single = std::get_if<float>(&value)) {
        return FormatReal(*single, parsed, culture);
    }
    return FormatReal(std::get<double>(value), parsed, culture);
}

// Reads "index" or "index:spec" up to the closing brace, starting just after the opening one.
std::size_t AppendHole(std::string& out, std::string_view format, std::size_t start, const std::vector<FormatArg>& args,
    const NumberCulture& culture)
{
    const std::size_t close = format.find('}', start);
    if (close == std::string_view::npos) {
        throw std::invalid_argument("unclosed \"{\" in format \"" + std::string(format) + "\"");
    }
    // For "{1:N2}" the hole is "1:N2", the index "1" and the spec "N2". Without a colon the whole
    // hole is the index.
    const std::string_view hole = format.substr(start, close - start);
    const std::size_t colon = hole.find(':');
    const std::string_view indexText = hole.substr(0, colon);
    // Parsing as an unsigned type refuses a sign, so "{-1}" ends in the same exception as "{}" or
    // "{ 0}".
    const std::optional<std::size_t> index = IntegerText::Parse<std::size_t>(indexText);
    if (!index || *index >= args.size()) {
        throw std::invalid_argument("format hole \"{" + std::string(hole) + "}\" has no argument");
    }
    out += FormatOne(args[*index], colon == std::string_view::npos ? std::string_view() : hole.substr(colon + 1), culture);
    return close + 1;
}

// Upper and lower case are neighbours here, but some runs put the capital on even values and
// others on odd ones: U+0101 goes to U+0100, while U+013A goes to U+0139. The first test has no
// lower bound and relies on UpperOf passing nothing below U+0100.
char32_t LatinExtendedUpper(char32_t c)
{
    const bool evenUpper = (c <= 0x0137 && c != 0x0130 && c != 0x0131) || (c >= 0x014A && c <= 0x0177);
    const bool oddUpper = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    const bool isLower = (evenUpper && c % 2 == 1) || (oddUpper && c % 2 == 0);
    if (isLower) return c - 1;
    if (c == 0x0131) return U'I';
    if (c == 0x017F) return U'S';
    return c;
}

char32_t LatinExtendedLower(char32_t c)
{
    const bool evenUpper = (c <= 0x0137 && c != 0x0130 && c != 0x0131) || (c >= 0x014A && c <= 0x0177);
    const bool oddUpper = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    const bool isUpper = (evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1);
    if (isUpper) return c + 1;
    // These two have their partner outside the block, so the neighbour rule would give a wrong
    // letter.
    if (c == 0x0130) return U'i';
    if (c == 0x0178) return 0x00FF;
    return c;
}

char32_t GreekUpper(char32_t c)
{
    // Final sigma must come before the range test, which would send it to the unassigned U+03A2.
    // GreekLower turns the capital into U+03C3, so a final sigma does not survive a round trip.
    if (c == 0x03C2) return 0x03A3;
    if (c >= 0x03B1 && c <= 0x03CB) return c - 0x20;
    // The accented vowels do not share one offset, so they are mapped in small groups, such as
    // U+03AD to U+0388.
    if (c == 0x03AC) return 0x0386;
    if (c >= 0x03AD && c <= 0x03AF) return c - 0x25;
    if (c == 0x03CC) return 0x038C;
    if (c == 0x03CD || c == 0x03CE) return c - 0x3F;
    return c;
}

char32_t GreekLower(char32_t c)
{
    if ((c >= 0x0391 && c <= 0x03A1) || (c >= 0x03A3 && c <= 0x03AB)) return c + 0x20;
    if (c == 0x0386) return 0x03AC;
    if (c >= 0x0388 && c <= 0x038A) return c + 0x25;
    if (c == 0x038C) return 0x03CC;
    if (c == 0x038E || c == 0x038F) return c + 0x3F;
    return c;
}

char32_t UpperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    // The micro sign becomes the Greek capital mu, which lowers to U+03BC rather than back to
    // U+00B5.
    if (c == 0x00B5) return 0x039C;
    // U+00F7 is the division sign in the middle of the letters. Sharp s, U+00DF, lies just before
    // the range and stays as it is.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c >= 0x0100 && c <= 0x017F) return LatinExtendedUpper(c);
    if (c >= 0x0386 && c <= 0x03CE) return GreekUpper(c);
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    return c;
}

char32_t LowerOf(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    // U+00D7 is the multiplication sign, not a letter.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 0x20;
    if (c >= 0x0100 && c <= 0x017F) return LatinExtendedLower(c);
    if (c >= 0x0386 && c <= 0x03AB) return GreekLower(c);
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    return c;
}

template <class Map>
std::string MapCodePoints(std::string_view text, Map map)
{
    std::string mapped;
    // Neither case map makes a character longer in UTF-8, so the input size is enough.
    mapped.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t start = offset;
        const char32_t codePoint = Utf8::Next(text, offset);
        // Malformed bytes pass through untouched rather than being replaced.
        if (offset - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80) {
            mapped += text[start];
        } else {
            Utf8::Append(mapped, map(codePoint));
        }
    }
    return mapped;
}

} // namespace

std::string TextFormat::FormatList(std::string_view format, const std::vector<FormatArg>& args)
{
    // One copy serves the whole call, so its holes cannot mix separators of two cultures.
    const NumberCulture culture = CultureNow();
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char character = format[i];
        // Pairs are taken from the left: "{{{0}}}" writes a brace, fills the hole up to the first
        // closing brace, then reads the last two as one brace.
        const bool doubled = i + 1 < format.size() && format[i + 1] == character;
        if (character == '{' && !doubled) {
            i = AppendHole(out, format, i + 1, args, culture);
            continue;
        }
        if (character == '}' && !doubled) {
            throw std::invalid_argument("stray \"}\" in format \"" + std::string(format) + "\"");
        }
        out += character;
        i += (character == '{' || character == '}') ? 2 : 1;
    }
    return out;
}

NumberCulture TextFormat::CurrentCulture()
{
    return CultureNow();
}

void TextFormat::SetCurrentCulture(NumberCulture culture)
{
    std::lock_guard lock(Holder().mutex);
    Holder().culture = std::move(culture);
}

std::string TextFormat::GroupDigits(std::int64_t value)
{
    return FormatOne(value, "N0", CultureNow());
}

std::string TextFormat::GroupDigitsInvariant(std::int64_t value)
{
    // Does not read the shared culture, so the text stays the same whatever SetCurrentCulture was
    // given.
    return FormatOne(value, "N0", NumberCulture::Invariant());
}

std::string TextFormat::ToUpperInvariant(std::string_view text) { return MapCodePoints(text, UpperOf); }
std::string TextFormat::ToLowerInvariant(std::string_view text) { return MapCodePoints(text, LowerOf); }
std::string TextFormat::ToUpper(std::string_view text) { return ToUpperInvariant(text); }
std::string TextFormat::ToLower(std::string_view text) { return ToLowerInvariant(text); }

std::string TextFormat::BoolText(bool value) { return value ? "True" : "False"; }

// The result is a view into the given text, which must outlive it.
std::string_view TextFormat::Trim(std::string_view text)
{
    constexpr std::string_view WhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

std::size_t TextFormat::Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        // Code points from U+10000 up take a surrogate pair in UTF-16.
        units += Utf8::Next(text, offset) >= 0x10000 ? 2 : 1;
    }
    return units;
}

} // namespace Engine
