/*
 * Proves that someone holds a phone number by texting a code and checking it against a row in
 * phone_verifications. Start charges the rate limits, stores the code's hash and hands back the
 * text to send. CheckCode locks the row, then returns either the number or a refusal. A right code
 * does not end the verification: the caller must call Finish once it has been used. Sweep clears
 * the rows that nobody finished.
 */
#include "Server/PhoneVerifications.h"

#include "Server/Crypto.h"
#include "Server/Store.h"
#include "Server/RateLimits.h"

#include <algorithm>
#include <cctype>

namespace Server {

namespace {

constexpr std::size_t VerificationIdLength = 32;
constexpr int CodeDigits = 6;
constexpr std::size_t MinE164Digits = 7;
constexpr std::size_t MaxE164Digits = 15;

// Each random byte gives one digit: 137 leaves 7. The cast to unsigned matters because a negative
// char would give a negative remainder and a character below '0'.
std::string NewCode()
{
    const std::string bytes = Crypto::RandomBytes(CodeDigits);
    std::string code;
    for (const char byte : bytes) {
        // 256 is not a multiple of 10; the skew (under 1 in 25 per digit) does not matter for a
        // short-lived code that allows five tries.
        code += static_cast<char>('0' + static_cast<unsigned char>(byte) % 10);
    }
    return code;
}

// The id goes into the hash, so the same code stored under two verifications gives two different
// hashes.
std::string CodeHash(const std::string& verificationId, const std::string& code) { return Crypto::Sha256Hex(verificationId + ":" + code); }

constexpr std::int64_t HourMs = 3'600'000;
constexpr RateLimits::Limit CodesPerNumber{"codes per number", 5, HourMs, "too many codes were sent to this number; try again in an hour"};
constexpr RateLimits::Limit CodesPerCaller{"codes per caller", 20, HourMs, "too many codes were asked for from here; try again in an hour"};
constexpr RateLimits::Limit WrongCodesPerNumber{
    "wrong codes per number", 10, RateLimits::LongestWindowMs, "too many wrong codes for this number; try again tomorrow"};

ApiError WrongOrExpired(const std::string& why) { return ApiError::InvalidArgument(why + "; ask for a new code"); }

// Shared by malformed and missing ids, so the answer does not tell them apart.
PhoneVerifications::Check UnknownVerification() { return {{}, WrongOrExpired("the phone verification is unknown or has ended")}; }

} // namespace

bool PhoneVerifications::IsE164(const std::string& phoneNumber)
{
    // For an empty string this wraps to a huge number, but the size test below fails first and it
    // goes unused. "+15551234567" counts 11 digits.
    const std::size_t digits = phoneNumber.size() - 1;
    return phoneNumber.size() > 1 && phoneNumber[0] == '+' && phoneNumber[1] != '0' && digits >= MinE164Digits && digits <= MaxE164Digits
        && std::all_of(phoneNumber.begin() + 1, phoneNumber.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

PhoneVerifications::Started PhoneVerifications::Start(const std::string& phoneNumber, const std::string& caller, std::int64_t nowMs)
{
    if (!IsE164(phoneNumber)) {
        throw ApiError::InvalidArgument("the phone number must be in E.164 form, like +15551234567");
    }
    // The first limit holds for one number however many callers ask; the second holds for one
    // caller however many numbers it tries.
    _limits.Take(CodesPerNumber, phoneNumber, nowMs);
    _limits.Take(CodesPerCaller, caller, nowMs);
    const std::string verificationId = Crypto::RandomId(VerificationIdLength);
    const std::string code = NewCode();
    // The plain code leaves only in the returned text, so it cannot be read back from the table.
    // The expiry is in milliseconds: nowMs + 600000.
    _store.Prepare("INSERT INTO phone_verifications (verification_id, phone, code_hash, expires_at) VALUES (?, ?, ?, ?)")
        .Bind(1, verificationId)
        .Bind(2, phoneNumber)
        .Bind(3, CodeHash(verificationId, code))
        .Bind(4, nowMs + CodeLifetimeSeconds * 1000)
        .Run();
    return {verificationId, {phoneNumber, "Your Kelvaro verification code is " + code + ". It expires in 10 minutes.", nowMs}};
}

PhoneVerifications::Check PhoneVerifications::CheckCode(const std::string& verificationId, const std::string& code, std::int64_t nowMs)
{
    // Text no verification id could be (a NUL, bytes that are not UTF-8) names none; PostgreSQL
    // would refuse it as a parameter rather than find nothing.
    if (!Crypto::CouldBeRandomId(verificationId)) {
        return UnknownVerification();
    }
    // The verification is held first, so guesses at once are judged in turn and none slips past the
    // count of tries.
    _store.Prepare("UPDATE phone_verifications SET failed_attempts = failed_attempts WHERE verification_id = ?").Bind(1, verificationId).Run();
    // Read after the lock is held, so failed_attempts includes a guess that was committed while
    // this one waited.
    SqlStatement& row = _store.Prepare("SELECT phone, code_hash, expires_at, failed_attempts FROM phone_verifications WHERE verification_id = ?");
    row.Bind(1, verificationId);
    if (!row.Step()) {
        return UnknownVerification();
    }
    const std::string phone = row.Text(0);
    const std::string hash = row.Text(1);
    const std::int64_t expiresAt = row.Int(2);
    const std::int64_t failed = row.Int(3);
    // A code is already expired at the exact millisecond of expires_at, the same boundary Sweep
    // uses.
    if (expiresAt <= nowMs) {
        Finish(verificationId);
        return {{}, WrongOrExpired("the SMS code has expired")};
    }
    // Checked before the code, so that a guess past the limit learns nothing, right or wrong.
    if (_limits.Exhausted(WrongCodesPerNumber, phone, nowMs)) {
        // The guess is not counted and the verification stays as it is.
        return {{}, ApiError(ApiError::Status::ResourceExhausted, std::string(WrongCodesPerNumber.refusal))};
    }
    if (!Crypto::EqualInConstantTime(hash, CodeHash(verificationId, code))) {
        // Counted against the number as well as the verification, so asking for a new code does
        // not clear the day's count.
        _limits.Record(WrongCodesPerNumber, phone, nowMs);
        // The stored count does not include this guess yet. With 4 stored, this is the fifth wrong
        // code and the row goes; with 3, the count becomes 4.
        if (failed + 1 >= MaxFailedAttempts) {
            Finish(verificationId);
            return {{}, WrongOrExpired("the SMS code is wrong and too many codes were tried")};
        }
        _store.Prepare("UPDATE phone_verifications SET failed_attempts = failed_attempts + 1 WHERE verification_id = ?").Bind(1, verificationId).Run();
        return {{}, ApiError::InvalidArgument("the SMS code is wrong")};
    }
    // The row is left in place, so the same code passes again until Finish or expiry.
    return {phone, std::nullopt};
}

void PhoneVerifications::Sweep(std::int64_t nowMs)
{
    _store.Prepare("DELETE FROM phone_verifications WHERE expires_at <= ?").Bind(1, nowMs).Run();
}

void PhoneVerifications::Finish(const std::string& verificationId)
{
    // Deleting an id that is already gone matches no row and is no error.
    _store.Prepare("DELETE FROM phone_verifications WHERE verification_id = ?").Bind(1, verificationId).Run();
}

} // namespace Server
