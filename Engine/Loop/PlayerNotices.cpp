/*
 * A mutex-guarded first-in, first-out queue: Post appends at the back and Take removes from the
 * front, so a notice is handed out once.
 */
#include "Engine/Loop/PlayerNotices.h"

#include <deque>
#include <mutex>

namespace Engine {

namespace {

std::mutex NoticesMutex;
std::deque<std::string> Pending;

} // namespace

void PlayerNotices::Post(std::string text)
{
    std::lock_guard lock(NoticesMutex);
    Pending.push_back(std::move(text));
}

std::optional<std::string> PlayerNotices::Take()
{
    std::lock_guard lock(NoticesMutex);
    if (Pending.empty()) {
        return std::nullopt;
    }
    // Moved out before pop_front destroys the element.
    std::string text = std::move(Pending.front());
    Pending.pop_front();
    return text;
}

void PlayerNotices::ClearForTests()
{
    std::lock_guard lock(NoticesMutex);
    Pending.clear();
}

} // namespace Engine
