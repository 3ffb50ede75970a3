/*
 * Builds chooser intents around another intent and looks up text extras by name.
 */
#include "Platform/Android/Intent.h"

namespace Platform::Android {

Intent Intent::CreateChooser(const Intent& target, const std::string& title)
{
    Intent chooser;
    chooser.SetAction(ActionChooser);
    chooser.PutExtra(ExtraTitle, title);
    // The target is copied, so later changes to the caller's intent do not reach the chooser;
    // copies of the chooser share it.
    chooser._target = std::make_shared<const Intent>(target);
    return chooser;
}

std::optional<std::string> Intent::Extra(const std::string& name) const
{
    const auto found = _extras.find(name);
    return found != _extras.end() ? std::optional(found->second) : std::nullopt;
}

} // namespace Platform::Android
