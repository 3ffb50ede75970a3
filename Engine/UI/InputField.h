#pragma once

#include "Engine/UI/ContentType.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiEvent.h"

#include <string>

namespace Engine {

// A single-line text entry. A press focuses it for the keyboard. Every change of its text, typed or written
// from code, keeps only the characters its content type allows, cuts it to the character limit (in
// characters; 0 for none), shows it in the text component, and raises onValueChanged at once, inside the
// write, with the whole new text. The caret counts characters from the start.
class InputField : public Selectable {
public:
    enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit };

    // Set in the scene.
    Ref<Engine::Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return _text; }
    void SetText(const std::string& text);
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused: text typed (UTF-8) goes in at the caret.
    void InsertText(const std::string& typed);
    void ProcessKey(EditKey key);

    void OnPointerDown(PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    bool Accepts(char32_t character, const std::string& before) const;
    std::string Validated(const std::string& text) const;
    int Length() const;
    void Store(std::string text, int caret);
    void RefreshLabel();

    std::string _text;
    int _caret = 0;
    bool _focused = false;
};

} // namespace Engine
