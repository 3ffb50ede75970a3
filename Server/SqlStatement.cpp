/*
 * Builds both helpers on the virtual Step and Int, so either store's statements share them.
 */
#include "Server/SqlStatement.h"

namespace Server {

void SqlStatement::Run()
{
    while (Step()) {
    }
}

std::optional<std::int64_t> SqlStatement::ScalarInt()
{
    if (!Step()) {
        return std::nullopt;
    }
    return Int(0);
}

} // namespace Server
