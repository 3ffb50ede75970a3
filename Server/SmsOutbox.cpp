/*
 * Appends messages to a file as JSON lines and reads them back. Send opens and closes the file for
 * each message, so no descriptor is held between calls, and Read works from the path alone without
 * an SmsOutbox object.
 */
#include "Server/SmsOutbox.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace Server {

SmsOutbox::SmsOutbox(std::filesystem::path file) : _file(std::move(file)) {}

void SmsOutbox::Send(const std::string& to, const std::string& text, std::int64_t nowMs)
{
    // dump escapes line breaks inside the text, so one message stays on one line, as Read expects.
    const std::string line = nlohmann::json{{"to", to}, {"text", text}, {"sentAt", nowMs}}.dump() + "\n";
    std::lock_guard lock(_mutex);
    // The texts hold live codes: readable by the owner only, like the store, also when an older
    // server left the file open to others.
    const int descriptor = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // The mode given to open applies only to a file it creates, hence the fchmod before any text
    // is written. A short write counts as failure.
    const bool written = descriptor >= 0 && ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0
        && ::write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!written) {
        throw std::runtime_error("cannot write the SMS outbox " + _file.string());
    }
}

std::vector<SmsOutbox::Message> SmsOutbox::Read(const std::filesystem::path& file)
{
    std::vector<Message> messages;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a broken line yields a discarded value, which is_object rejects. A
        // missing file gives no lines and so an empty list.
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.value("to", nlohmann::json()).is_string() && parsed.value("text", nlohmann::json()).is_string()) {
            messages.push_back({parsed["to"], parsed["text"], parsed.value("sentAt", std::int64_t{0})});
        }
    }
    return messages;
}

} // namespace Server
