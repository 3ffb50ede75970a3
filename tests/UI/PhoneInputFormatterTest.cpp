/*
 * Drives an input field that carries the phone formatter through typing, pasting, deleting and
 * direct writes, and checks the text and caret that come out. The fixture adds the formatter to a
 * canvas, takes the field from the same object and records each reported value change in a list.
 * The formatter answers within the call that changes the field, so most checks follow at once,
 * with no frame run in between. A separate parameterised suite checks the static conversion to the
 * +1 form, which needs no widget.
 */
#include "Support/ReadableParamName.h"
#include "Support/WidgetFixture.h"

#include "Engine/UI/InputField.h"
#include "UI/Account/PhoneInputFormatter.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace UiTest {
namespace {

using Engine::InputField;
using Kelvaro::UI::PhoneInputFormatter;

class PhoneInputFormatterTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        formatter = AddToCanvas<PhoneInputFormatter>("PhoneField");
        field = formatter->GetComponent<InputField>();
        // Keeps the reported texts in order, so a test can tell a single change from a change
        // followed by a rewrite.
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->ActivateInputField();
    }

    // Inserts one character per call, as key presses do, so the formatter reworks the text between
    // them. The loop goes byte by byte, so the characters must be ASCII.
    void Type(const std::string& characters)
    {
        for (const char c : characters) {
            field->InsertText(std::string(1, c));
        }
    }

    Engine::Ref<PhoneInputFormatter> formatter;
    Engine::Ref<InputField> field;
    std::vector<std::string> changes;
};

TEST_F(PhoneInputFormatterTest, TypingBuildsTheUsGroupingDigitByDigit)
{
    // A separator appears with the digit that follows it: three digits give "(555", and the fourth
    // brings the bracket and the space along.
    const std::vector<std::string> shown{"(5", "(55", "(555", "(555) 1", "(555) 12", "(555) 123", "(555) 123-4",
                                         "(555) 123-45", "(555) 123-456", "(555) 123-4567"};
    const std::string digits = "5551234567";
    ASSERT_TRUE(field->GetComponent<InputField>()) << "the field comes with the component";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        field->InsertText(digits.substr(i, 1));
        EXPECT_EQ(field->Text(), shown[i]) << "after digit " << i + 1;
        EXPECT_EQ(field->CaretPosition(), static_cast<int>(shown[i].size()));
    }
}

TEST_F(PhoneInputFormatterTest, AnEleventhDigitIsDroppedAndTheCaretGoesToTheEnd)
{
    Type("5551234567");
    field->InsertText("9");
    EXPECT_EQ(field->Text(), "(555) 123-4567");
    EXPECT_EQ(field->CaretPosition(), 14);

    field->SetCaretPosition(6);  // before the first digit of the exchange
    // The digits become 555 9123 4567, eleven of them; the first ten give (555) 912-3456 and the
    // last 7 falls off.
    field->InsertText("9");
    EXPECT_EQ(field->Text(), "(555) 912-3456") << "the first ten digits stay";
    EXPECT_EQ(field->CaretPosition(), 14);
}

TEST_F(PhoneInputFormatterTest, APastedNumberWithItsCountryCodeKeepsTheTenDigitsAfterIt)
{
    // The first two hold eleven digits, the leading 1 being the country code. The third holds
    // twelve: without the 1 there are eleven left, and the final 8 is cut.
    for (const std::string pasted : {"+1 (555) 123-4567", "15551234567", "+1 555 123 45678"}) {
        field->SetText("");
        field->InsertText(pasted);
        EXPECT_EQ(field->Text(), "(555) 123-4567") << pasted;
        EXPECT_EQ(PhoneInputFormatter::ToE164(field->Text()), "+15551234567") << pasted;
    }
}

TEST_F(PhoneInputFormatterTest, DeletingASeparatorWritesItBackAndDeletingTheDigitAfterItRemovesIt)
{
    Type("5551234");
    ASSERT_EQ(field->Text(), "(555) 123-4");
    // Takes the 4 away and leaves "(555) 123-", whose hyphen goes too because no seventh digit
    // follows it.
    field->ProcessKey(InputField::EditKey::Backspace);
    EXPECT_EQ(field->Text(), "(555) 123");

    field->SetCaretPosition(5);  // after ")"
    // Removes just the bracket. The six digits are unchanged, so the same text is built again.
    field->ProcessKey(InputField::EditKey::Backspace);
    EXPECT_EQ(field->Text(), "(555) 123");
}

TEST_F(PhoneInputFormatterTest, LettersAndSymbolsVanish)
{
    field->InsertText("call me");
    EXPECT_EQ(field->Text(), "");
    field->InsertText("5a5-5#");
    EXPECT_EQ(field->Text(), "(555");
    field->InsertText("١٢٣");  // digits of another script
    EXPECT_EQ(field->Text(), "(555");
}

TEST_F(PhoneInputFormatterTest, TextAlreadyInFormIsNotWrittenAndTheCaretStays)
{
    Type("5551");
    field->SetCaretPosition(2);
    // Forgets the reports made while typing, so the list holds just what the next write causes.
    changes.clear();
    field->SetText("(555) 12");
    EXPECT_EQ(changes, std::vector<std::string>{"(555) 12"}) << "one change, no write of its own";
    EXPECT_EQ(field->CaretPosition(), 2);
}

TEST_F(PhoneInputFormatterTest, ADestroyedFormatterLeavesTheFieldAlone)
{
    // Includes the fixture's own listener, which is why the count drops by one and not to zero.
    const int listeners = field->onValueChanged.ListenerCount();
    Engine::Object::Destroy(formatter);
    Frames(1);
    EXPECT_EQ(field->onValueChanged.ListenerCount(), listeners - 1);
    field->InsertText("55");
    EXPECT_EQ(field->Text(), "55");
}

struct E164Case {
    const char* input;
    std::optional<std::string> expected;

    // GoogleTest finds this function by argument type when it prints a case. The empty input is
    // spelled out, as it would print as nothing.
    friend void PrintTo(const E164Case& c, std::ostream* out) { *out << (*c.input ? c.input : "empty"); }
};

class PhoneToE164Test : public ::testing::TestWithParam<E164Case> {};

TEST_P(PhoneToE164Test, GivesPlusOneAndTenDigitsOrNothing)
{
    EXPECT_EQ(PhoneInputFormatter::ToE164(GetParam().input), GetParam().expected) << GetParam().input;
}

// Ten digits are taken as they stand, even with a leading 1 or 0, so 1234567890 becomes
// +11234567890. Eleven pass with a leading 1, while seven, or twelve as in the last case, give no
// number.
INSTANTIATE_TEST_SUITE_P(Cases, PhoneToE164Test,
                         ::testing::Values(E164Case{"(555) 123-4567", "+15551234567"}, E164Case{"15551234567", "+15551234567"},
                                           E164Case{"+1 (555) 123-4567", "+15551234567"},
                                           E164Case{"1234567890", "+11234567890"}, E164Case{"0005550000", "+10005550000"},
                                           E164Case{"25551234567", std::nullopt}, E164Case{"555-1234", std::nullopt},
                                           E164Case{"", std::nullopt}, E164Case{"no digits", std::nullopt},
                                           E164Case{"115551234567", std::nullopt}),
                         TestSupport::ReadableParamName());

} // namespace
} // namespace UiTest
