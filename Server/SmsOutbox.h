#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Server {

// Where the server's text messages go: this build sends no real SMS, it appends each message as
// one JSON line ({"to", "text", "sentAt"}) to a file beside the store, for the player (or a test)
// to read the code from.
class SmsOutbox {
public:
    struct Message {
        std::string to;
        std::string text;
        std::int64_t sentAtMs = 0;
    };

    explicit SmsOutbox(std::filesystem::path file);

    // Throws when the message cannot be written.
    void Send(const std::string& to, const std::string& text, std::int64_t nowMs);

    // Every message in the file, oldest first; lines that do not parse are left out.
    static std::vector<Message> Read(const std::filesystem::path& file);

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    std::mutex _mutex;
};

} // namespace Server
