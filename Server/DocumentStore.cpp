/*
 * Keeps each account's document as JSON text in one row per uid. Stored reads it and Held reads it
 * while locking the row, both through Parsed; Save writes the whole text back. A caller that
 * changes some fields calls Held, edits the result and then Save in one transaction.
 */
#include "Server/DocumentStore.h"

#include "Server/Store.h"

namespace Server {

namespace {

std::optional<nlohmann::json> Parsed(const std::string& fields)
{
    // Blank text stands for "no document"; json::parse would throw on it.
    if (fields.empty()) {
        return std::nullopt;
    }
    return nlohmann::json::parse(fields);
}

} // namespace

std::optional<nlohmann::json> DocumentStore::Stored(const std::string& uid)
{
    SqlStatement& row = _store.Prepare("SELECT fields FROM user_documents WHERE uid = ?");
    row.Bind(1, uid);
    return Parsed(row.Step() ? row.Text(0) : std::string());
}

std::optional<nlohmann::json> DocumentStore::Held(const std::string& uid)
{
    // The update sets fields to itself: it changes nothing but locks the existing row, and lets
    // RETURNING give the text on both paths.
    SqlStatement& row = _store.Prepare(
        "INSERT INTO user_documents (uid, fields) VALUES (?1, '') ON CONFLICT(uid) DO UPDATE SET fields = user_documents.fields RETURNING fields");
    row.Bind(1, uid);
    const std::string fields = row.Step() ? row.Text(0) : std::string();
    row.Run();
    return Parsed(fields);
}

void DocumentStore::Save(const std::string& uid, const nlohmann::json& fields)
{
    // Replaces the whole document without merging, so the caller passes the full set of fields.
    _store.Prepare("INSERT INTO user_documents (uid, fields) VALUES (?1, ?2) ON CONFLICT(uid) DO UPDATE SET fields = ?2").Bind(1, uid).Bind(2, fields.dump()).Run();
}

} // namespace Server
