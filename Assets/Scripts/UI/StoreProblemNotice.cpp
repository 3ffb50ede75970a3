/*
 * Turns a read problem of the preference store into a player notice; when the store gives an empty
 * problem text, nothing is posted.
 */
#include "UI/StoreProblemNotice.h"

#include "Engine/Loop/PlayerNotices.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace Kelvaro::UI {

std::string StoreProblemNotice::Message(const std::string& problem)
{
    // The store's own wording goes in brackets after the fixed sentence.
    return "Your saved progress could not be read, so this session starts fresh and nothing will be saved "
           "over it. (" + problem + ")";
}

void StoreProblemNotice::ShowIfNeeded()
{
    const std::string problem = Engine::PlayerPrefs::ReadProblem();
    if (!problem.empty()) {
        Engine::PlayerNotices::Post(Message(problem));
    }
}

} // namespace Kelvaro::UI
