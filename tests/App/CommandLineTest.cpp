/*
 * Feeds argument lists and a made-up environment to the command-line parser and checks the options
 * or the error that comes back. Each test goes through the local Parse helper, which passes the
 * parser a lookup function over a map, so the variables of the machine running the tests play no
 * part. A result without options means refusal, and its error text is then compared by fragment.
 * The helper's default environment holds just HOME, enough for a data folder to be found; tests
 * about that folder pass their own.
 */
#include "App/CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Kelvaro::App::CommandLine;

namespace {

struct FakeEnvironment {
    std::map<std::string, std::string> variables;

    // The returned function keeps a pointer to this object, so it must not be called after the
    // object is gone. The text it hands out belongs to the map and stays valid while the entry is
    // unchanged. An unset variable gives null, as getenv does.
    CommandLine::Environment Reader() const
    {
        return [this](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
    }
};

// A default environment is a temporary that lives until the full call expression ends, long enough
// for the parser to read through it.
CommandLine::Result Parse(const std::vector<std::string>& arguments, const FakeEnvironment& environment = {{{"HOME", "/home/p"}}})
{
    return CommandLine::Parse(arguments, environment.Reader());
}

TEST(CommandLineTest, ReadsEveryOption)
{
    // The seed is the largest unsigned 32-bit value; one more, 4294967296, is refused in the
    // bad-input test.
    const CommandLine::Result result = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/k", "--seed", "4294967295",
        "--scene", "Play", "--screenshot", "shot.png", "--backend", "http://127.0.0.1:8080",
        "--install-referrer", "utm_source=x&ref_abc"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_EQ(result.options->frames, 120);
    EXPECT_EQ(result.options->dataDirectory, "/tmp/k");
    EXPECT_EQ(result.options->seed, 4294967295u);
    EXPECT_EQ(result.options->scene, "Play");
    EXPECT_EQ(result.options->screenshot, "shot.png");
    EXPECT_EQ(result.options->backendUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(result.options->installReferrer, "utm_source=x&ref_abc");
}

TEST(CommandLineTest, DefaultsRunTheWindowUntilClosed)
{
    const CommandLine::Result result = Parse({});
    ASSERT_TRUE(result.options);
    EXPECT_FALSE(result.options->headless);
    EXPECT_FALSE(result.options->frames);
    EXPECT_FALSE(result.options->seed);
    EXPECT_TRUE(result.options->scene.empty());
    EXPECT_TRUE(result.options->backendUrl.empty()) << "the embedded server";
}

TEST(CommandLineTest, DataFolderFollowsXdgThenHome)
{
    struct Case {
        std::map<std::string, std::string> variables;
        const char* expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/kelvaro"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/kelvaro"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/kelvaro"},
    };
    for (const Case& c : cases) {
        const CommandLine::Result result = Parse({}, FakeEnvironment{c.variables});
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.options->dataDirectory, c.expected);
    }
    // With neither variable set there is no default folder, so parsing fails unless --data-dir
    // names one, as the next check shows.
    EXPECT_FALSE(Parse({}, FakeEnvironment{}).options) << "no folder to fall back on";
    EXPECT_TRUE(Parse({"--data-dir", "/d"}, FakeEnvironment{}).options);
}

TEST(CommandLineTest, HelpWinsOverEveryOtherOptionAndNeedsNoDataFolder)
{
    // These cases would fail without the help option: the environment is empty, and 'ten' is no
    // frame count. Help has to win wherever it stands, even after a bad value.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--frames", "ten", "--help"}, {"--scene", "Play", "-h"}}) {
        const CommandLine::Result result = Parse(arguments, FakeEnvironment{});
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_TRUE(result.options->help);
    }
    EXPECT_FALSE(Parse({}).options->help);
    EXPECT_NE(CommandLine::Help().find("--screenshot FILE"), std::string::npos);
}

TEST(CommandLineTest, BadInputIsRefusedWithAMessage)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* messagePart;
    };
    // The number cases cover text, a negative sign, trailing characters and overflow. An empty
    // scene name counts as a missing value, and a backend address without a scheme is refused.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "-1"}, "'-1'"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames", "99999999999"}, "'99999999999'"},
        {{"--seed", "-3"}, "'-3'"},
        {{"--seed", "4294967296"}, "'4294967296'"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--backend", "127.0.0.1:8080"}, "'127.0.0.1:8080'"},
    };
    // The default environment supplies a data folder, so the refusal comes from the arguments
    // alone.
    for (const Case& c : cases) {
        const CommandLine::Result result = Parse(c.arguments);
        EXPECT_FALSE(result.options) << c.messagePart;
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << result.error;
    }
}

} // namespace
