#include "Server/SmsOutbox.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace Server {

SmsOutbox::SmsOutbox(std::filesystem::path file) : _file(std::move(file)) {}

void SmsOutbox::Send(const std::string& to, const std::string& text, std::int64_t nowMs)
{
    const std::string line = nlohmann::json{{"to", to}, {"text", text}, {"sentAt", nowMs}}.dump() + "\n";
    std::lock_guard lock(_mutex);
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    out << line;
    out.flush();
    if (!out) {
        throw std::runtime_error("cannot write the SMS outbox " + _file.string());
    }
}

std::vector<SmsOutbox::Message> SmsOutbox::Read(const std::filesystem::path& file)
{
    std::vector<Message> messages;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.value("to", nlohmann::json()).is_string() && parsed.value("text", nlohmann::json()).is_string()) {
            messages.push_back({parsed["to"], parsed["text"], parsed.value("sentAt", std::int64_t{0})});
        }
    }
    return messages;
}

} // namespace Server
