/*
 * Handles one kind of Android intent, a chooser around a plain-text send, by copying the text to
 * the clipboard and opening the ShareSheet. Any other intent, or sharing switched off, makes
 * StartActivity throw before either happens.
 */
#include "Platform/Android/Activity.h"

#include "Platform/Android/ShareSheet.h"

#include "Engine/Loop/Application.h"

#include <atomic>
#include <stdexcept>

namespace Platform::Android {

namespace {

// Shared by all Activity objects; atomic, so it can be switched from another thread.
std::atomic<bool> shareTargetsAvailable = true;

bool IsTextShareChooser(const Intent& intent)
{
    const Intent* target = intent.Target();
    return intent.Action() == Intent::ActionChooser && target != nullptr && target->Action() == Intent::ActionSend
        && target->Type() == "text/plain" && target->Extra(Intent::ExtraText).has_value();
}

} // namespace

Activity Activity::Current() { return {}; }

void Activity::SetShareTargetsAvailable(bool available) { shareTargetsAvailable = available; }

void Activity::StartActivity(const Intent& intent) const
{
    if (!IsTextShareChooser(intent)) {
        throw std::runtime_error("no activity found to handle " + intent.Action());
    }
    if (!shareTargetsAvailable) {
        throw std::runtime_error("no app on this device can share text");
    }
    // Both dereferences rely on IsTextShareChooser having found a target with text.
    const std::string text = *intent.Target()->Extra(Intent::ExtraText);
    Engine::Application::SetClipboardText(text);
    // A chooser without a title opens the sheet with an empty one.
    ShareSheet::Open(intent.Extra(Intent::ExtraTitle).value_or(""), text);
}

} // namespace Platform::Android
