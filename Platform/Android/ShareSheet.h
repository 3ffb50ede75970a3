#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

#include <string>

namespace Platform::Android {

// The system share sheet as this desktop stand-in draws it: a card over the game with the chooser's
// title and the text being shared, which is on the clipboard too; its close control removes it.
// Opening another replaces the one shown.
class ShareSheet : public Engine::Component {
public:
    static constexpr const char* ObjectName = "ShareSheet_Overlay";

    static Engine::Ref<ShareSheet> Open(const std::string& title, const std::string& text);
    static Engine::Ref<ShareSheet> Current();

    const std::string& SharedText() const { return _text; }
    void Close();

private:
    void Build(const std::string& title);

    std::string _text;
};

} // namespace Platform::Android
