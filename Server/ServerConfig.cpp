/*
 * Works out the settings that have a fallback: an explicit value wins, otherwise the path is
 * derived from the store or the time comes from the system clock.
 */
#include "Server/ServerConfig.h"

#include <chrono>
#include <stdexcept>

namespace Server {

std::filesystem::path ServerConfig::SecretFilePath() const
{
    if (!secretFile.empty()) {
        return secretFile;
    }
    if (OnPostgres()) {
        throw std::invalid_argument("a server on PostgreSQL needs --secret-file: every server sharing the database must sign with one key");
    }
    // For "data/game.db" this gives "data/kelvaro-server.key"; a bare "game.db" has an empty
    // parent, so the key lands in the working directory.
    return database.parent_path() / "kelvaro-server.key";
}

std::filesystem::path ServerConfig::SmsOutboxPath() const
{
    if (!smsOutboxFile.empty()) {
        return smsOutboxFile;
    }
    // On PostgreSQL this throws too when no secret file is set.
    return (OnPostgres() ? SecretFilePath().parent_path() : database.parent_path()) / "kelvaro-sms-outbox.jsonl";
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
