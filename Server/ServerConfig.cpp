#include "Server/ServerConfig.h"

#include <chrono>

namespace Server {

std::filesystem::path ServerConfig::SecretFilePath() const
{
    return secretFile.empty() ? database.parent_path() / "kelvaro-server.key" : secretFile;
}

std::filesystem::path ServerConfig::SmsOutboxPath() const
{
    return smsOutboxFile.empty() ? database.parent_path() / "kelvaro-sms-outbox.jsonl" : smsOutboxFile;
}

std::int64_t ServerConfig::NowMilliseconds() const
{
    if (clock) {
        return clock();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace Server
