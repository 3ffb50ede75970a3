/*
 * Pins how replies about token redemptions become results and product lists, and what a caller
 * gets when the call itself fails. Most tests pass hand-built values straight to the static
 * readers, so no server is involved. The last one goes through the service with an empty backend
 * configuration and expects failures to come back as ordinary return values plus a logged error.
 */
#include <gtest/gtest.h>

#include "Backend/RedemptionService.h"
#include "Support/LiveServer.h"
#include "Support/LogRecorder.h"

#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"

using namespace Kelvaro::Backend;
using Platform::Backend::Value;
using EngineTest::AwaitTask;

namespace {

TEST(RedemptionReplyTest, ASuccessfulReplyFillsEveryField)
{
    const RedemptionResult result = RedemptionService::ReadResult(Value::Map{
        {"success", true}, {"message", "Sent!"}, {"newBalance", 1200}, {"deliveryEmail", "a@b.co"}, {"orderId", "o-1"}});
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.Message, "Sent!");
    EXPECT_EQ(result.NewBalance, 1200);
    EXPECT_EQ(result.DeliveryEmail, "a@b.co");
    EXPECT_EQ(result.OrderId, "o-1");
}

TEST(RedemptionReplyTest, FieldsAreReadLeniently)
{
    struct Case {
        const char* name;
        Value::Map reply;
        bool success;
        std::optional<std::string> message;
        int newBalance;
    };
    // Success needs a real boolean: the text "true" and the number 1 both read as false. A message
    // of another type is dropped, while an empty one is kept as present. The balance is more
    // tolerant, so 1200.0 and "1200" both give 1200.
    const Case cases[] = {
        {"success as text", {{"success", "true"}}, false, std::nullopt, 0},
        {"success as number", {{"success", 1}}, false, std::nullopt, 0},
        {"message as number", {{"message", 5}}, false, std::nullopt, 0},
        {"empty message stays empty", {{"message", ""}}, false, "", 0},
        {"balance as float", {{"newBalance", 1200.0}}, false, std::nullopt, 1200},
        {"balance as text", {{"newBalance", "1200"}}, false, std::nullopt, 1200},
    };
    for (const Case& c : cases) {
        const RedemptionResult result = RedemptionService::ReadResult(c.reply);
        EXPECT_EQ(result.Success, c.success) << c.name;
        EXPECT_EQ(result.Message, c.message) << c.name;
        EXPECT_EQ(result.NewBalance, c.newBalance) << c.name;
    }
}

TEST(RedemptionReplyTest, RepliesOfTheWrongShapeAreMalformedWithoutALine)
{
    EngineTest::LogRecorder log;
    // None of these is a map: nothing at all, a list, a number and a text. They share one fixed
    // message, so a caller needn't tell them apart.
    for (const Value& reply : {Value(), Value(Value::List{}), Value(12), Value("ok")}) {
        const RedemptionResult result = RedemptionService::ReadResult(reply);
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.Message, "malformed response");
        EXPECT_EQ(result.NewBalance, 0);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) + log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(RedemptionReplyTest, AnUnreadableBalanceFailsARefusalButNeverACarriedOutRedemption)
{
    EngineTest::LogRecorder log;
    // A refusal moved no tokens, so failing the whole read over a bad balance loses nothing.
    EXPECT_THROW(RedemptionService::ReadResult(Value::Map{{"success", false}, {"newBalance", "abc"}}), std::exception);

    // With success true the redemption has already happened. Throwing would hide that and lose the
    // order id, so the balance falls back to 0 with a warning.
    const RedemptionResult carriedOut = RedemptionService::ReadResult(Value::Map{{"success", true}, {"newBalance", "abc"}, {"orderId", "o-2"}});
    EXPECT_TRUE(carriedOut.Success);
    EXPECT_EQ(carriedOut.NewBalance, 0);
    EXPECT_EQ(carriedOut.OrderId, "o-2");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "newBalance is unreadable"));
}

TEST(RedemptionReplyTest, ProductListsKeepTheServersOrderAndSkipEntriesThatAreNoMaps)
{
    // A single product map is not a list, and gives an empty result instead of an exception.
    EXPECT_TRUE(RedemptionService::ReadProducts(Value::Map{{"id", "x"}}).empty());
    // Three entries give two products, since the bare 7 is skipped and the order of the rest is
    // kept. The last entry shows the defaults: a missing cost reads as 0, and a numeric usdValue
    // is not taken as text, so it stays absent.
    const std::vector<RedemptionProduct> products = RedemptionService::ReadProducts(Value::List{
        Value::Map{{"id", "tier-5usd"}, {"label", "$5"}, {"tokenCost", 200000}, {"usdValue", "5.00"}},
        Value(7),
        Value::Map{{"id", "tier-10usd"}, {"usdValue", 10}},
    });
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].Id, "tier-5usd");
    EXPECT_EQ(products[0].TokenCost, 200000);
    EXPECT_EQ(products[0].UsdValue, "5.00");
    EXPECT_EQ(products[1].TokenCost, 0);
    EXPECT_EQ(products[1].UsdValue, std::nullopt);
    // An entry of the wrong shape is skipped, but a cost that can't be converted inside a proper
    // map fails the whole list.
    EXPECT_THROW(RedemptionService::ReadProducts(Value::List{Value::Map{{"tokenCost", "abc"}}}), std::exception);
}

TEST(RedemptionOfflineTest, AFailedCallIsAFailedResultWithTheFailuresMessage)
{
    EngineTest::LogRecorder log;
    Platform::Backend::BackendApp::Configure({}, {});
    // The failure arrives as a result with a message, so awaiting this task doesn't throw.
    const RedemptionResult result = AwaitTask(RedemptionService::Instance().RedeemTokensAsync(0, ""));
    EXPECT_FALSE(result.Success);
    ASSERT_TRUE(result.Message.has_value());
    EXPECT_NE(result.Message->find("network"), std::string::npos) << *result.Message;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[RedemptionService] RedeemTokens failed: "), 1u);
    // An empty list can mean a failed call as well as no products; the logged error is what tells
    // them apart here.
    EXPECT_TRUE(AwaitTask(RedemptionService::Instance().ListProductsAsync()).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[RedemptionService] ListProducts failed: "), 1u);
}

} // namespace
