/*
 * Keeps an edited UTF-8 text with a caret counted in characters, not bytes. SetText, InsertText
 * and the deleting keys filter or cut the text and then go through Store, the one place that
 * replaces it, clamps the caret, refreshes the label and raises onValueChanged. ActivateInputField
 * and DeactivateInputField bracket an edit, and the latter raises onEndEdit.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Events/EventSystem.h"
#include "Engine/Text/Utf8.h"

#include <algorithm>

namespace Engine {

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Steps over whole characters and stops at the end of the text. In "aéb", where é takes two bytes,
// 2 characters give offset 3.
std::size_t ByteOffset(std::string_view text, int characters)
{
    std::size_t at = 0;
    for (int i = 0; i < characters && at < text.size(); ++i) {
        Utf8::Next(text, at);
    }
    return at;
}

int CharacterCount(std::string_view text)
{
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        Utf8::Next(text, at);
    }
    return count;
}

} // namespace

bool InputField::Accepts(char32_t c, const std::string& before) const
{
    // Control characters are refused for every content type, so line breaks and tabs don't get in
    // either.
    if (c < 0x20 || c == 0x7F) {
        return false;
    }
    switch (contentType) {
    case ContentType::Standard: return true;
    case ContentType::Pin: return IsDigit(c);
    // The sign is tested against what was kept, not what was typed: "a-5" loses the letter, and
    // the minus still counts as first, giving "-5".
    case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && before.empty());
    case ContentType::DecimalNumber:
        return IsDigit(c) || (c == '-' && before.empty()) || (c == '.' && before.find('.') == std::string::npos);
    case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::EmailAddress:
        return IsDigit(c) || IsAsciiLetter(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.").find(static_cast<char>(c)) != std::string_view::npos ||
               (c == '@' && before.find('@') == std::string::npos);
    }
    return false;
}

std::string InputField::Validated(const std::string& text) const
{
    std::string kept;
    int count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = Utf8::Next(text, at);
        // Only accepted characters count towards the limit, and a limit of 0 or less means none.
        if (characterLimit > 0 && count >= characterLimit) {
            break;
        }
        if (Accepts(c, kept)) {
            Utf8::Append(kept, c);
            ++count;
        }
    }
    return kept;
}

int InputField::Length() const
{
    return CharacterCount(_text);
}

void InputField::SetText(const std::string& text)
{
    // The caret stays where it was unless the new text is shorter, in which case Store pulls it
    // back to the end.
    Store(Validated(text), _caret);
}

void InputField::Store(std::string text, int caret)
{
    // Compared before the move below, which overwrites the old text.
    const bool changed = text != _text;
    _text = std::move(text);
    _caret = std::clamp(caret, 0, Length());
    RefreshLabel();
    if (changed) {
        // Listeners run last, when text, caret and label already agree. They get a copy, so one
        // that sets the text again doesn't change the value others are reading.
        const std::string value = _text;
        onValueChanged.Invoke(value);
    }
}

void InputField::SetCaretPosition(int position)
{
    _caret = std::clamp(position, 0, Length());
}

bool InputField::IsFocused() const
{
    // The flag alone isn't enough: once another object is selected the field no longer counts as
    // focused, even if nobody deactivated it.
    return _focused && EventSystem::CurrentSelected() == GetGameObject();
}

void InputField::ActivateInputField()
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        _focused = true;
        EventSystem::SetSelected(GetGameObject());
    }
}

void InputField::DeactivateInputField()
{
    // Ends an edit once: a second call, or a call from an onEndEdit listener, finds the flag
    // cleared and returns. The event system's selection is left as it is.
    if (!_focused) {
        return;
    }
    _focused = false;
    const std::string value = _text;
    onEndEdit.Invoke(value);
}

void InputField::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
    // The caret goes after the last character wherever the press landed.
    SetCaretPosition(Length());
}

void InputField::InsertText(const std::string& typed)
{
    if (!IsInteractable()) {
        return;
    }
    const std::size_t split = ByteOffset(_text, _caret);
    const std::string before = _text.substr(0, split);
    std::string inserted;
    for (std::size_t at = 0; at < typed.size();) {
        const char32_t c = Utf8::Next(typed, at);
        // Each character is judged against the text before the caret plus what this call has
        // already accepted, so typing "1.2.3" into an empty decimal field yields "1.23". _text
        // doesn't change during the loop, so the limit adds both counts.
        if ((characterLimit <= 0 || Length() + CharacterCount(inserted) < characterLimit) && Accepts(c, before + inserted)) {
            Utf8::Append(inserted, c);
        }
    }
    // When nothing was accepted, Store is skipped.
    if (!inserted.empty()) {
        Store(before + inserted + _text.substr(split), _caret + CharacterCount(inserted));
    }
}

void InputField::ProcessKey(EditKey key)
{
    // Caret and text are cut at byte offsets of whole characters, so Backspace and Delete don't
    // split a multi-byte one.
    const std::size_t split = ByteOffset(_text, _caret);
    switch (key) {
    case EditKey::Backspace:
        if (_caret > 0) {
            const std::size_t start = ByteOffset(_text, _caret - 1);
            Store(_text.substr(0, start) + _text.substr(split), _caret - 1);
        }
        break;
    case EditKey::Delete:
        if (_caret < Length()) {
            Store(_text.substr(0, split) + _text.substr(ByteOffset(_text, _caret + 1)), _caret);
        }
        break;
    // SetCaretPosition clamps, so moving past either end needs no check here.
    case EditKey::Left: SetCaretPosition(_caret - 1); break;
    case EditKey::Right: SetCaretPosition(_caret + 1); break;
    case EditKey::Home: SetCaretPosition(0); break;
    case EditKey::End: SetCaretPosition(Length()); break;
    case EditKey::Submit: DeactivateInputField(); break;
    }
}

void InputField::Start()
{
    // Shows the initial text without raising onValueChanged.
    RefreshLabel();
}

void InputField::RefreshLabel()
{
    if (textComponent) {
        textComponent->text = _text;
    }
    // The placeholder shows only while the text is empty; both it and the label are optional.
    if (placeholder) {
        placeholder->SetEnabled(_text.empty());
    }
}

} // namespace Engine
