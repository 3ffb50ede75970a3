#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Android {

// What an app asks the system to do: an action, a data type, named text extras, and, for a chooser,
// the request it wraps and the chooser's title.
class Intent {
public:
    static constexpr const char* ActionSend = "android.intent.action.SEND";
    static constexpr const char* ActionChooser = "android.intent.action.CHOOSER";
    static constexpr const char* ExtraText = "android.intent.extra.TEXT";
    static constexpr const char* ExtraSubject = "android.intent.extra.SUBJECT";
    static constexpr const char* ExtraTitle = "android.intent.extra.TITLE";

    static Intent CreateChooser(const Intent& target, const std::string& title);

    void SetAction(std::string action) { _action = std::move(action); }
    void SetType(std::string type) { _type = std::move(type); }
    void PutExtra(const std::string& name, std::string value) { _extras[name] = std::move(value); }

    const std::string& Action() const { return _action; }
    const std::string& Type() const { return _type; }
    // None when the extra was never put.
    std::optional<std::string> Extra(const std::string& name) const;
    // The wrapped request of a chooser; none for any other intent.
    const Intent* Target() const { return _target.get(); }

private:
    std::string _action;
    std::string _type;
    std::map<std::string, std::string> _extras;
    std::shared_ptr<const Intent> _target;
};

} // namespace Platform::Android
