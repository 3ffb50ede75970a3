/*
 * Reads and writes a player's own user document under rules held in one table. Each call first
 * checks that the document belongs to the caller; a write then checks field names and types, what
 * a client may change, and the phone fields, and saves only when all of that has passed. Token
 * balances are not saved with the document: Set drops them, Update refuses them, and every
 * returned document gets them fresh from the ledger.
 */
#include "Server/UserDocuments.h"

#include "Server/ApiError.h"
#include "Server/AuthStore.h"
#include "Shared/UserFields.h"

#include <array>
#include <string_view>

namespace Server {

using Shared::UserFields;

namespace {

enum class FieldType { String, Bool, Integer, Timestamp };

// One row per field; the type checks and the write permissions both read it, so a rule is changed
// in the table and not in the methods.
struct FieldRule {
    std::string_view name;
    FieldType type;
    // Kept by the ledger; a client writes nothing there but the zeros of a new document.
    bool serverOwned;
    // A client sets it when it makes the document, never afterwards.
    bool setOnCreate;
};

// A field missing from this table is refused in every write, so a new field needs its row here
// first.
constexpr std::array Fields = {
    FieldRule{UserFields::Email, FieldType::String, false, false},
    FieldRule{UserFields::DisplayName, FieldType::String, false, true},
    FieldRule{UserFields::PhoneNumber, FieldType::String, false, false},
    FieldRule{UserFields::PhoneVerified, FieldType::Bool, false, false},
    FieldRule{UserFields::AttestedAdult, FieldType::Bool, false, false},
    FieldRule{UserFields::AttestedAt, FieldType::Timestamp, false, false},
    FieldRule{UserFields::TokenBalance, FieldType::Integer, true, false},
    FieldRule{UserFields::LifetimeTokensEarned, FieldType::Integer, true, false},
    FieldRule{UserFields::LifetimeTokensRedeemed, FieldType::Integer, true, false},
    FieldRule{UserFields::CreatedAt, FieldType::Timestamp, false, true},
};

// Counted in bytes, so text outside ASCII reaches the limit with fewer characters.
constexpr std::size_t MaxStringField = 512;
constexpr std::int64_t NanosPerSecond = 1'000'000'000;

// The reference points into the constant table and stays valid. An unknown name throws, so callers
// need no test for a missing rule.
const FieldRule& RuleFor(const std::string& name)
{
    for (const FieldRule& rule : Fields) {
        if (rule.name == name) {
            return rule;
        }
    }
    throw ApiError::InvalidArgument("\"" + name + "\" is not a field of a user document");
}

bool IsTimestamp(const nlohmann::json& value)
{
    // The size test refuses extra members, so nothing unchecked is stored inside a timestamp.
    if (!value.is_object() || value.size() != 2 || !value.contains("seconds") || !value.contains("nanos")) {
        return false;
    }
    const nlohmann::json& nanos = value["nanos"];
    // Nanos of 999999999 pass and 1000000000 do not, since that would be a whole second; seconds
    // may be negative.
    return value["seconds"].is_number_integer() && nanos.is_number_integer() && nanos.get<std::int64_t>() >= 0
        && nanos.get<std::int64_t>() < NanosPerSecond;
}

void CheckType(const FieldRule& rule, const nlohmann::json& value)
{
    // A JSON null fits none of the types, so a client cannot clear a field by sending null.
    bool fits = false;
    switch (rule.type) {
    case FieldType::String: fits = value.is_string() && value.get_ref<const std::string&>().size() <= MaxStringField; break;
    case FieldType::Bool: fits = value.is_boolean(); break;
    case FieldType::Integer: fits = value.is_number_integer(); break;
    case FieldType::Timestamp: fits = IsTimestamp(value); break;
    }
    if (!fits) {
        throw ApiError::InvalidArgument("\"" + std::string(rule.name) + "\" has the wrong type or size");
    }
}

// Returns a copy, which Set goes on to edit while the caller's input stays as it was.
nlohmann::json RequireFields(const nlohmann::json& fields)
{
    if (!fields.is_object()) {
        throw ApiError::InvalidArgument("\"fields\" must be an object");
    }
    for (const auto& [name, value] : fields.items()) {
        CheckType(RuleFor(name), value);
    }
    return fields;
}

void RequireOwnDocument(const CallContext& call, const std::string& id)
{
    if (id != call.uid) {
        throw ApiError::PermissionDenied("a player reads and writes only their own user document");
    }
}

// The phone fields of the document as it would be after the write: the number is empty or the
// one the auth store verified, and only that number can be marked verified.
void CheckPhone(CallContext& call, const nlohmann::json& result)
{
    const std::string verified = call.auth.VerifiedPhone(call.uid);
    const std::string number = result.value(UserFields::PhoneNumber, std::string());
    if (!number.empty() && number != verified) {
        throw ApiError::PermissionDenied("PhoneNumber holds only a number this account verified");
    }
    // The test for an empty verified number matters when both are empty: they would compare equal,
    // and an account without a phone could be marked verified.
    if (result.value(UserFields::PhoneVerified, false) && (verified.empty() || number != verified)) {
        throw ApiError::PermissionDenied("PhoneVerified is set only for a number this account verified");
    }
}

// A replace of an existing document keeps what was set when it was made: such a field may be left
// out (it stays as stored) or repeated unchanged, never rewritten.
void KeepSetOnCreate(const nlohmann::json& existing, nlohmann::json& replacement)
{
    for (const FieldRule& rule : Fields) {
        if (!rule.setOnCreate) {
            continue;
        }
        const auto given = replacement.find(rule.name);
        const auto kept = existing.find(rule.name);
        // Also refuses a field the stored document lacks: what was left out when the document was
        // made cannot be added by a later replace.
        if (given != replacement.end() && (kept == existing.end() || *given != *kept)) {
            throw ApiError::PermissionDenied(std::string(rule.name) + " is set when the document is made and cannot be rewritten");
        }
        if (kept != existing.end()) {
            // Set saves the replacement whole, so a field not copied here would be lost.
            replacement[rule.name] = *kept;
        }
    }
}

// Overwrites any balances already in the document, so the ledger's figures win.
nlohmann::json WithLedger(nlohmann::json fields, const Ledger::Balances& balances)
{
    fields[UserFields::TokenBalance] = balances.balance;
    fields[UserFields::LifetimeTokensEarned] = balances.lifetimeEarned;
    fields[UserFields::LifetimeTokensRedeemed] = balances.lifetimeRedeemed;
    return fields;
}

} // namespace

std::optional<nlohmann::json> UserDocuments::Get(CallContext& call, const std::string& id)
{
    RequireOwnDocument(call, id);
    std::optional<nlohmann::json> stored = call.documents.Stored(id);
    if (!stored) {
        return std::nullopt;
    }
    return WithLedger(std::move(*stored), call.ledger.Read(id));
}

nlohmann::json UserDocuments::Set(CallContext& call, const std::string& id, const nlohmann::json& fields)
{
    RequireOwnDocument(call, id);
    nlohmann::json stored = RequireFields(fields);
    for (const FieldRule& rule : Fields) {
        const auto found = stored.find(rule.name);
        if (found == stored.end()) {
            continue;
        }
        // RequireFields has already made sure that this is an integer. A TokenBalance of 5 is
        // refused, while 0 is accepted and then dropped below, so the saved document holds no
        // balance that could drift from the ledger.
        if (rule.serverOwned && *found != 0) {
            throw ApiError::PermissionDenied(std::string(rule.name) + " is kept by the server; a new document holds 0");
        }
        if (rule.serverOwned) {
            stored.erase(found);
        }
    }
    // Applies to a replace as well as to a first write, so Set never stores the flag as true;
    // Update is the way to raise it.
    if (stored.value(UserFields::AttestedAdult, false)) {
        throw ApiError::PermissionDenied("a new document starts with AttestedAdult false");
    }
    // With no existing document the fields set on creation are taken as given. Other fields left
    // out of a replace are not carried over.
    if (const std::optional<nlohmann::json> existing = call.documents.Held(id)) {
        KeepSetOnCreate(*existing, stored);
    }
    CheckPhone(call, stored);
    call.documents.Save(id, stored);
    return WithLedger(std::move(stored), call.ledger.Read(id));
}

nlohmann::json UserDocuments::Update(CallContext& call, const std::string& id, const nlohmann::json& fields)
{
    RequireOwnDocument(call, id);
    const nlohmann::json changes = RequireFields(fields);
    // Update merges into what exists and never creates a document; that is left to Set.
    std::optional<nlohmann::json> stored = call.documents.Held(id);
    if (!stored) {
        throw ApiError::NotFound("no user document users/" + id);
    }
    // The changes go into a local copy, so a refused field halfway through leaves the saved
    // document untouched.
    for (const auto& [name, value] : changes.items()) {
        const FieldRule& rule = RuleFor(name);
        if (rule.serverOwned || rule.setOnCreate) {
            throw ApiError::PermissionDenied(name + " cannot be changed by the client");
        }
        (*stored)[name] = value;
    }
    // Looks at the changes and not at the merged document, where an AttestedAdult stored earlier
    // would let a new time through on its own.
    if (changes.contains(UserFields::AttestedAt) && !changes.contains(UserFields::AttestedAdult)) {
        throw ApiError::PermissionDenied("AttestedAt is written only together with AttestedAdult");
    }
    // Checks the merged document, because one change can break the pair. Emptying PhoneNumber
    // while the stored PhoneVerified is true is refused unless the same update sets PhoneVerified
    // to false.
    CheckPhone(call, *stored);
    call.documents.Save(id, *stored);
    return WithLedger(std::move(*stored), call.ledger.Read(id));
}

} // namespace Server
