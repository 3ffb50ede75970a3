/*
 * Runs the resource lookup against a small folder tree written afresh for each fixture test: JSON,
 * text and a test-only type are loaded by paths relative to the root and without extension.
 * Failures come back as empty results, and the log tells the causes apart. The root is static
 * state, so SetUp points it at the temporary tree and TearDown points it back at the shipped
 * resources.
 */
#include "Engine/Storage/Resources.h"
#include "Support/LogRecorder.h"
#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::Resources;

// Keeps only the file's stem, enough to tell which file the loader was given without decoding any
// audio.
struct Clip {
    std::string name;
};

// Creates the parent folders first, since an ofstream does not, and writes in binary mode so that
// line breaks reach the disk unchanged.
void Write(const fs::path& file, const std::string& contents)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write(root.Path() / "GameData.json", R"({"gridSize": 8})");
        Write(root.Path() / "Broken.json", "{ not json");
        // The 300000 nested arrays are well-formed JSON, so it is the depth that gets this file
        // refused and not its syntax.
        Write(root.Path() / "Deep.json", R"({"GridSize": 8, "Notes": )" + std::string(300000, '[') + std::string(300000, ']') + "}");
        Write(root.Path() / "Themes/Classic.json", R"({"id": "classic"})");
        Write(root.Path() / "Themes/Neon.json", R"({"id": "neon"})");
        Write(root.Path() / "Themes/Extra/Gold.json", R"({"id": "gold"})");
        Write(root.Path() / "Themes/readme.txt", "not a theme");
        Write(root.Path() / "Audio/SFX/pop.wav", "RIFF-pop");
        Write(root.Path() / "Audio/SFX/bad.wav", "RIFF-bad");
        Write(root.Path() / "Notes/intro.txt", "hello\nworld");
        // Lies beside the root and not in it. The escaping paths thus lead to a real, readable
        // JSON file, and an empty result means refusal, not a missing file.
        Write(root.Path().parent_path() / (root.Path().filename().string() + "-outside.json"), R"({"secret": true})");
        Resources::SetRoot(root.Path());
        loads = 0;
        // The loader counts into this fixture's own field, so it has to be registered again for
        // each new fixture.
        Resources::RegisterLoader<Clip>({".wav", ".ogg"}, [this](const fs::path& file) -> std::shared_ptr<const Clip> {
            ++loads;
            if (file.stem() == "bad") {
                throw std::runtime_error("not a wave file");
            }
            return std::make_shared<const Clip>(Clip{file.stem().string()});
        });
    }
    void TearDown() override
    {
        // The temporary folder does not contain this file, so it needs a removal of its own.
        fs::remove(root.Path().parent_path() / (root.Path().filename().string() + "-outside.json"));
        Resources::SetRoot(KELVARO_RESOURCES_DIR);
    }

    EngineTest::TempDirectory root;
    EngineTest::LogRecorder log;
    int loads = 0;
};

TEST_F(ResourcesTest, JsonLoadsByPathWithoutExtension)
{
    const auto data = Resources::LoadJson("GameData");
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["gridSize"], 8);
    EXPECT_EQ((*Resources::LoadJson("Themes/Classic"))["id"], "classic");
}

TEST_F(ResourcesTest, MissingOrBrokenResourceIsNone)
{
    EXPECT_FALSE(Resources::LoadJson("Nothing"));
    // The file exists, but as .txt, and a JSON load does not pick it up.
    EXPECT_FALSE(Resources::LoadJson("Themes/readme"));
    EXPECT_FALSE(Resources::LoadJson("Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not valid JSON"));
    EXPECT_FALSE(Resources::LoadJson("Deep"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Deep.json is refused: nested deeper than"));
    // The loader throws for this stem; the caller sees a null pointer and the exception's text
    // goes to the log as a warning.
    EXPECT_EQ(Resources::Load<Clip>("Audio/SFX/bad"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a wave file"));
    // A type without a registered loader is logged as an error, not a warning, even though a file
    // of that name exists.
    EXPECT_EQ(Resources::Load<int>("GameData"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loader"));
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused)
{
    const std::string outside = "../" + root.Path().filename().string() + "-outside";
    // The second path enters Themes and then climbs two levels, ending one above the root although
    // it does not begin with "..". The third is absolute and is refused even though it names a
    // file inside the root. The fourth uses a backslash as separator.
    for (const std::string& path : {outside, "Themes/../../" + root.Path().filename().string() + "-outside",
             (root.Path() / "GameData").string(), std::string("Themes\\Classic")}) {
        EXPECT_FALSE(Resources::LoadJson(path)) << path;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_TRUE(Resources::LoadAll<nlohmann::json>(path).empty()) << path;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused resource path"));
}

TEST_F(ResourcesTest, TypedLoadsAreCachedAndShared)
{
    const auto first = Resources::Load<Clip>("Audio/SFX/pop");
    const auto second = Resources::Load<Clip>("Audio/SFX/pop");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "pop");
    // Compares the pointers, not the contents: both calls must share one object.
    EXPECT_EQ(first, second);
    EXPECT_EQ(loads, 1);

    Resources::ClearCache();
    // `first` still holds the old clip, so the reloaded one cannot take over its address and the
    // comparison is meaningful.
    EXPECT_NE(Resources::Load<Clip>("Audio/SFX/pop"), first);
    EXPECT_EQ(loads, 2);
}

TEST_F(ResourcesTest, LoadAllTakesTheTypesFilesOfAFolderTreeInPathOrder)
{
    std::vector<std::string> ids;
    for (const auto& theme : Resources::LoadAll<nlohmann::json>("Themes")) {
        ids.push_back((*theme)["id"]);
    }
    // Extra/Gold.json sorts between Classic.json and Neon.json, so files of subfolders are mixed
    // in by path and not put last. The .txt file is left out.
    EXPECT_EQ(ids, (std::vector<std::string>{"classic", "gold", "neon"}));

    const auto clips = Resources::LoadAll<Clip>("Audio");
    // bad.wav lies in the same folder, but its loader throws, so it is dropped from the list and
    // the rest still load.
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->name, "pop");
    EXPECT_TRUE(Resources::LoadAll<Clip>("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, TextLoadsWhateverTheExtension)
{
    EXPECT_EQ(Resources::LoadText("Notes/intro"), "hello\nworld");
    // A text load returns the raw contents, even for an extension that has a typed loader.
    EXPECT_EQ(Resources::LoadText("Audio/SFX/pop"), "RIFF-pop");
    EXPECT_FALSE(Resources::LoadText("Notes/outro"));
}

TEST(ResourcesRoot, ShippedGameDataLoadsFromTheDefaultRoot)
{
    Resources::SetRoot(KELVARO_RESOURCES_DIR);
    EXPECT_TRUE(Resources::LoadJson("GameData"));
}

} // namespace
