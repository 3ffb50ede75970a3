#pragma once

#include "Server/HttpLimits.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Server {

// How one game server runs. Tests turn the clock and the limits; the command line sets the rest.
struct ServerConfig {
    // The SQLite store, used while databaseUrl is empty.
    std::filesystem::path database;
    // A PostgreSQL database (postgresql://USER@HOST:PORT/DB) that any number of servers share; it may
    // carry a password, so it is shown only through DatabaseUrl::Redacted.
    std::string databaseUrl;
    // Empty: "kelvaro-server.key" beside the SQLite store; required on PostgreSQL, where every
    // server of the fleet must sign with the one key.
    std::filesystem::path secretFile;
    // Empty: "kelvaro-sms-outbox.jsonl" beside the SQLite store, or beside the secret file on PostgreSQL.
    std::filesystem::path smsOutboxFile;
    // The web client id that platform ID tokens must be issued for; empty: platform sign-in is off.
    std::string platformClientId;
    // Answers as the platform's identity provider, issuing an ID token for any e-mail to a caller on
    // this machine. Only for a server whose one caller is the player's own game (the embedded one);
    // off, platform sign-in is refused.
    bool identityStandIn = false;
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    // Answers devGrantTokens; never on for a server players reach.
    bool development = false;
    int idTokenLifetimeSeconds = 3600;
    int redemptionCooldownSeconds = 600;
    int workerThreads = 16;
    HttpLimits http;
    // One line per answered request (AccessLog); empty: none.
    std::function<void(const std::string&)> accessLog;
    // New anonymous accounts one caller's address may make in an hour: enough for the installs of a
    // household behind one address, too few for a farm of throwaway accounts.
    int accountsPerCallerPerHour = 20;
    // Unix time in milliseconds; empty: the system clock.
    std::function<std::int64_t()> clock;

    bool OnPostgres() const { return !databaseUrl.empty(); }
    // Throws on PostgreSQL without a secret file: there is no store folder to keep one in.
    std::filesystem::path SecretFilePath() const;
    std::filesystem::path SmsOutboxPath() const;
    std::int64_t NowMilliseconds() const;
};

} // namespace Server
