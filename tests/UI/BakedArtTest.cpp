#include "Effects/Audio/AudioManager.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Storage/Resources.h"
#include "UI/BakedArt.h"
#include "UI/Text/GlyphSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTest {
namespace {

using namespace Kelvaro;

std::vector<float> SamplesOf(const Engine::AudioClip& clip)
{
    std::vector<float> samples(static_cast<std::size_t>(clip.Samples() * clip.Channels()));
    EXPECT_TRUE(clip.GetData(samples, 0));
    return samples;
}

// The build writes the synthesised clips to files; the game must hear from them what it synthesised before.
TEST(BakedArtTest, EverySoundTheBuildWroteIsItsSynthesisedClipSampleForSample)
{
    for (const Effects::AudioManager::CatalogueEntry& entry : Effects::AudioManager::Catalogue()) {
        SCOPED_TRACE(entry.id);
        const auto stored = Engine::Resources::Load<Engine::AudioClip>(Effects::AudioManager::ResourceFolder + std::string(entry.id));
        const auto synthesised = entry.synthesise();
        ASSERT_TRUE(stored);
        ASSERT_TRUE(synthesised);
        EXPECT_EQ(stored->Channels(), synthesised->Channels());
        EXPECT_EQ(stored->Frequency(), synthesised->Frequency());
        EXPECT_EQ(SamplesOf(*stored), SamplesOf(*synthesised));
    }
}

// Likewise the glyph sets: the stored pictures are the drawing, pixel for pixel.
TEST(BakedArtTest, StoredGlyphSetsAreTheirDrawing)
{
    const struct {
        const char* prefix;
        const char* characters;
        UI::GlyphSprites::Style style;
        const UI::GlyphSprites::Sprites& shared;
    } sets[] = {
        {"GoldDigit_", "0123456789", UI::GlyphSprites::Gold(), UI::GlyphSprites::GoldDigits()},
        {"WhiteDigit_", "0123456789", UI::GlyphSprites::White(), UI::GlyphSprites::WhiteDigits()},
        {"GoldLetter_", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", UI::GlyphSprites::Gold(), UI::GlyphSprites::GoldLetters()},
    };
    for (const auto& set : sets) {
        const UI::GlyphSprites::Sprites drawn = UI::GlyphSprites::Make(set.characters, set.style);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const std::string name = set.prefix + std::string(1, set.characters[i]);
            SCOPED_TRACE(name);
            const auto stored = Engine::Resources::Load<Engine::Sprite>(UI::BakedArt::Folder + name);
            ASSERT_TRUE(stored && drawn[i]);
            EXPECT_EQ(stored->GetTexture()->Pixels(), drawn[i]->GetTexture()->Pixels());
            // Asked now, not through the game's set: that set is made once per process, and other tests in the
            // same process may have emptied the resource cache since.
            int draws = 0;
            EXPECT_EQ(UI::BakedArt::Get(name, [&] { ++draws; return drawn[i]->GetTexture(); }), stored->GetTexture());
            EXPECT_EQ(draws, 0) << "the stored picture is taken instead of drawing it";
            EXPECT_EQ(set.shared[i]->GetTexture()->Pixels(), stored->GetTexture()->Pixels());
            EXPECT_EQ(set.shared[i]->Name(), drawn[i]->Name());
        }
    }
}

TEST(BakedArtTest, APictureWithoutAFileIsDrawn)
{
    int draws = 0;
    const auto drawn = std::make_shared<const Engine::Texture>(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    EXPECT_EQ(UI::BakedArt::Get("NoSuchPicture", [&] { ++draws; return drawn; }), drawn);
    EXPECT_EQ(draws, 1);
}

} // namespace
} // namespace UiTest
