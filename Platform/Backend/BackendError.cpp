/*
 * Builds the errors that backend calls fail with and answers questions about errors held as
 * exception_ptr. Such a pointer can't be inspected directly, so the helpers rethrow it and catch
 * by type. Errors other than BackendError get neutral answers: "Exception", no inner errors, not
 * transient.
 */
#include "Platform/Backend/BackendError.h"

#include "Engine/Base/Log.h"

namespace Platform::Backend {

BackendError::BackendError(std::string typeName, const std::string& message, std::string status, std::vector<std::exception_ptr> inner)
    : std::runtime_error(message), _typeName(std::move(typeName)), _status(std::move(status)), _inner(std::move(inner))
{
}

BackendError BackendError::Network(const std::string& detail)
{
    return BackendError("NetworkError", "network error: " + detail);
}

BackendError BackendError::Aggregate(std::vector<std::exception_ptr> inner)
{
    return BackendError("AggregateError", "one or more errors occurred", {}, std::move(inner));
}

std::string BackendError::TypeNameOf(const std::exception_ptr& error)
{
    try {
        // Rethrowing a null pointer is undefined, so callers must pass a real error; AppendChain
        // checks for null before it gets here.
        std::rethrow_exception(error);
    } catch (const BackendError& backend) {
        return backend.TypeName();
    } catch (...) {
        return "Exception";
    }
}

std::vector<std::exception_ptr> BackendError::InnerErrorsOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BackendError& backend) {
        return backend.InnerErrors();
    } catch (...) {
        return {};
    }
}

namespace {

// The limit is tested before an entry, never within one. With maxLength 10, "A: hello" (8) still
// gains " | B: x" and ends at 15; only then does the walk stop.
void AppendChain(std::string& text, const std::exception_ptr& error, BackendError::Walk walk, std::size_t maxLength)
{
    if (!error || text.size() >= maxLength) {
        return;
    }
    if (!text.empty()) {
        text += " | ";
    }
    text += BackendError::TypeNameOf(error) + ": " + Engine::Log::MessageOf(error);
    for (const std::exception_ptr& inner : BackendError::InnerErrorsOf(error)) {
        AppendChain(text, inner, walk, maxLength);
        // Leaving after the first inner error at every level makes the walk a single path down.
        if (walk == BackendError::Walk::FirstInner) {
            break;
        }
    }
}

} // namespace

std::string BackendError::ChainText(const std::exception_ptr& error, Walk walk, std::size_t maxLength)
{
    std::string text;
    AppendChain(text, error, walk, maxLength);
    return text;
}

bool BackendError::IsTransient(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BackendError& backend) {
        const std::string& status = backend.Status();
        // A network failure carries no wire status, so its type name is tested instead. An
        // aggregate is judged by itself: wrapped network errors don't make it transient.
        return backend.TypeName() == "NetworkError" || status == "INTERNAL" || status == "UNAVAILABLE" || status == "DEADLINE_EXCEEDED";
    } catch (...) {
        return false;
    }
}

} // namespace Platform::Backend
