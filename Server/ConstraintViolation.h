#pragma once

#include <stdexcept>
#include <string>

namespace Server {

// A write the store's keys or checks refused: a unique key another row holds, a row that names a
// missing parent, a broken CHECK. Its own type, apart from a server fault, so a caller can answer a
// clash as a refusal.
class ConstraintViolation : public std::runtime_error {
public:
    enum class Kind { Unique, ForeignKey, Check, NotNull, Other };

    ConstraintViolation(Kind kind, std::string constraint, const std::string& message)
        : std::runtime_error(message), _kind(kind), _constraint(std::move(constraint))
    {
    }

    Kind GetKind() const { return _kind; }
    // The name of the key, index or check, as the schema names it; empty when the store names none.
    const std::string& Constraint() const { return _constraint; }

private:
    Kind _kind;
    std::string _constraint;
};

} // namespace Server
