#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Backend {

// A failure of a backend call: a type name ("NetworkError", "FunctionsError", "AuthError",
// "DocumentError", "ConversionError", "AggregateError"), a message, the wire status when the
// server refused the call, and the failures it wraps. A transport failure's message always
// carries "network", so callers can tell the player to check the connection.
class BackendError : public std::runtime_error {
public:
    BackendError(std::string typeName, const std::string& message, std::string status = {}, std::vector<std::exception_ptr> inner = {});

    static BackendError Network(const std::string& detail);
    static BackendError Aggregate(std::vector<std::exception_ptr> inner);

    const std::string& TypeName() const { return _typeName; }
    // "NOT_FOUND", "UNAUTHENTICATED" and the others; empty when the server gave no answer.
    const std::string& Status() const { return _status; }
    const std::vector<std::exception_ptr>& InnerErrors() const { return _inner; }
    bool IsAggregate() const { return _typeName == "AggregateError"; }

    // For walking any error chain: the type name of a BackendError, or "Exception" for others.
    static std::string TypeNameOf(const std::exception_ptr& error);
    static std::vector<std::exception_ptr> InnerErrorsOf(const std::exception_ptr& error);

    // How ChainText walks the wrapped failures: every one, depth first, or only the first of each.
    enum class Walk { AllInner, FirstInner };
    // "TypeName: message" of the error and the failures it wraps, joined by " | "; stops adding
    // entries once the text reaches maxLength. Empty for no error.
    static std::string ChainText(const std::exception_ptr& error, Walk walk, std::size_t maxLength = std::string::npos);
    // A failure that may pass by itself: the server not reached, or failing or unavailable
    // rather than refusing the call.
    static bool IsTransient(const std::exception_ptr& error);

private:
    std::string _typeName;
    std::string _status;
    std::vector<std::exception_ptr> _inner;
};

} // namespace Platform::Backend
