#include "Support/ReadableParamName.h"

#include "Server/DatabaseUrl.h"

#include <gtest/gtest.h>

namespace {

struct RedactionCase {
    const char* url;
    const char* shown;
};

void PrintTo(const RedactionCase& redaction, std::ostream* out) { *out << redaction.url; }

class DatabaseUrlRedaction : public ::testing::TestWithParam<RedactionCase> {};

TEST_P(DatabaseUrlRedaction, ShowsEverythingButThePassword)
{
    EXPECT_EQ(Server::DatabaseUrl::Redacted(GetParam().url), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Urls, DatabaseUrlRedaction,
    ::testing::Values(RedactionCase{"postgresql://kelvaro@db.internal:5432/kelvaro", "postgresql://kelvaro@db.internal:5432/kelvaro"},
        RedactionCase{"postgresql://kelvaro:s3cret@db.internal:5432/kelvaro", "postgresql://kelvaro:***@db.internal:5432/kelvaro"},
        // An unescaped "@" in the password: the host starts after the last one.
        RedactionCase{"postgres://kelvaro:p@ss@db/kelvaro", "postgres://kelvaro:***@db/kelvaro"},
        RedactionCase{"postgresql://db/kelvaro?user=k&password=s3cret&sslmode=require", "postgresql://db/kelvaro?user=k&password=***&sslmode=require"},
        RedactionCase{"host=db password='two words' dbname=kelvaro", "host=db password=*** dbname=kelvaro"},
        RedactionCase{"postgresql://db:5432/kelvaro", "postgresql://db:5432/kelvaro"}),
    TestSupport::ReadableParamName());

} // namespace
