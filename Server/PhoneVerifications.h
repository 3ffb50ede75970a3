#pragma once

#include "Server/ApiError.h"
#include "Server/RateLimits.h"
#include "Server/SmsOutbox.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

class Store;

// SMS codes for phone numbers. A verification is a random id with a six-digit code (kept only as
// a hash) texted to the number; it ends after ten minutes, after five wrong codes, or when a
// sign-in or link uses it. Guessing is bounded across codes: a number gets five codes an hour and
// ten wrong codes a day, a caller twenty codes an hour (RESOURCE_EXHAUSTED beyond). Inside the
// caller's transaction.
class PhoneVerifications {
public:
    static constexpr std::int64_t CodeLifetimeSeconds = 600;
    static constexpr int MaxFailedAttempts = 5;

    explicit PhoneVerifications(Store& store) : _store(store), _limits(store) {}

    // What a code check found: the verified number, or the refusal to answer with. A refusal
    // records the wrong attempt, so the caller commits rather than rolls back.
    struct Check {
        std::string phone;
        std::optional<ApiError> refusal;
    };

    // A verification begun: its id, and the text with its code, which the caller sends once the
    // transaction has committed (a transaction run again after a conflict must not text twice).
    struct Started {
        std::string verificationId;
        SmsOutbox::Message text;
    };

    // Stores a new code for the number; INVALID_ARGUMENT unless the number is in E.164 form.
    // The caller is the sender's address.
    Started Start(const std::string& phoneNumber, const std::string& caller, std::int64_t nowMs);
    Check CheckCode(const std::string& verificationId, const std::string& code, std::int64_t nowMs);
    // The verification has served a sign-in or link.
    void Finish(const std::string& verificationId);

    static bool IsE164(const std::string& phoneNumber);
    // Forgets the verifications that have expired.
    void Sweep(std::int64_t nowMs);

private:
    Store& _store;
    RateLimits _limits;
};

} // namespace Server
