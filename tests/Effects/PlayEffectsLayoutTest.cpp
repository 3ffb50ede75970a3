/*
 * Runs the real play scene and checks that its board effects, coin flights, popups and sounds are
 * wired up and start from actual moves. Tests prepare the grid and the selected piece by hand,
 * place it through the game manager, then step frames and read what appears under the fly layer,
 * on the board frame, in the time scale and in the recorded audio. Resting values have to be read
 * before the move, as the effects change them.
 */
#include "Support/EffectsFixture.h"

#include "Core/Grid.h"
#include "Core/Piece.h"
#include "Effects/Audio/AudioManager.h"
#include "Effects/Feedback/BoardEffects.h"
#include "Effects/Feedback/CoinFlyController.h"
#include "Effects/Feedback/ScreenShake.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/RecordingAudioOutput.h"
#include "Engine/Events/EventSystem.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Image.h"
#include "Gameplay/GameFeedback.h"
#include "Gameplay/GameManager.h"
#include "Scenes/Play/PlayScene.h"
#include "UI/Hud/HudController.h"
#include "UI/Text/SpriteNumber.h"

#include <algorithm>
#include <utility>

namespace EffectsTest {
namespace {

using Kelvaro::Gameplay::GameManager;
using namespace Kelvaro::Effects;

// The "Play" scene as its builder makes it, with the persistent sound player of the run.
class PlayEffectsLayoutTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        // The project's resources are in place before the sound player is created, and the player
        // exists before the scene loads. A fatal failure in SetUp skips the test body, so no test
        // runs without its manager or board frame.
        EffectsFixture::SetUp();
        UseProjectResources();
        Engine::EventSystem::Reset();
        Engine::Ref<Engine::GameObject> player = Engine::GameObject::Create(AudioManager::ObjectName);
        player->AddComponent<AudioManager>();
        Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
        Frames(2);
        gm = GameManager::Instance();
        ASSERT_TRUE(gm);
        frame = Engine::GameObject::Find("GridFrame");
        ASSERT_TRUE(frame);
    }

    void Fill(int y, int exceptX)
    {
        // Cells go straight into the grid, so no move is made. An exceptX outside the row fills it
        // completely.
        Kelvaro::Core::Cell cell;
        cell.ShapeId = "dot";
        for (int x = 0; x < gm->Grid()->Size; ++x) {
            if (x != exceptX) {
                gm->Grid()->PlaceSingle(x, y, cell);
            }
        }
    }

    // Places a vertical domino that completes rows 0 and 1.
    void ClearTwoLines()
    {
        Fill(0, 7);
        Fill(1, 7);
        // TryPlaceAt places the selected piece, so slot 0 is overwritten and selected first,
        // whatever was dealt. The gap in column 7 is two cells high and takes the domino at rows 0
        // and 1.
        gm->State()->Pieces[0] = Kelvaro::Core::Piece::From(gm->Data()->GetShape("domino_v"));
        gm->State()->SelectedIdx = 0;
        gm->TryPlaceAt(7, 0);
    }

    int UnderFlyLayer(const std::string& name) const
    {
        return static_cast<int>(ChildrenNamed(gm->views.flyLayer, name).size());
    }

    Engine::Ref<GameManager> gm;
    Engine::Ref<Engine::GameObject> frame;
};

TEST_F(PlayEffectsLayoutTest, TheBuilderWiresTheBoardEffectsCoinFlightsAndPopupBanners)
{
    Engine::Ref<BoardEffects> effects = BoardEffects::Instance();
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->background, frame->GetComponent<Engine::Image>());
    ASSERT_TRUE(effects->dangerBorder);
    EXPECT_EQ(effects->dangerBorder->GetTransform()->Parent(), frame->GetTransform());
    // Later siblings are drawn over earlier ones, hence the last index. The border must also let
    // touches through and start out fully transparent.
    EXPECT_EQ(effects->dangerBorder->GetTransform()->GetSiblingIndex(), frame->GetTransform()->ChildCount() - 1)
        << "drawn over the cells";
    EXPECT_FALSE(effects->dangerBorder->raycastTarget);
    EXPECT_EQ(effects->dangerBorder->color.a, 0.0f);

    ASSERT_TRUE(gm->views.coinFly);
    EXPECT_EQ(gm->views.coinFly->flyLayer, gm->views.flyLayer);
    EXPECT_EQ(gm->views.coinFly->target, gm->views.hud->coinsNumber->GetTransform());
    EXPECT_TRUE(gm->views.coinFly->coinSprite);
    EXPECT_EQ(ScreenShake::Instance()->Target(), frame->GetTransform());

    const Kelvaro::Gameplay::PlayViews& views = gm->views;
    for (const auto& sprite : {views.popupGood, views.popupGoodJob, views.popupAwesome, views.popupIncredible,
                               views.popupGold, views.popupRainbow, views.popupZap, views.popupBoom, views.popupNewBest,
                               views.popupMatchX2}) {
        ASSERT_TRUE(sprite);
        EXPECT_GT(sprite->PixelRect().width, sprite->PixelRect().height) << sprite->Name() << " is a banner";
    }
}

TEST_F(PlayEffectsLayoutTest, ATwoLineClearShakesPulsesSlowsPopsFliesAndSounds)
{
    auto& output = static_cast<Engine::RecordingAudioOutput&>(Engine::AudioOutput::Current());
    // Sounds from loading the scene are dropped, so the counts below come from the clear.
    output.Clear();
    Engine::Ref<Engine::RectTransform> frameRect = Engine::RefCast<Engine::RectTransform>(frame->GetTransform());
    const Engine::Vector2 rest = frameRect->AnchoredPosition();
    const Engine::Color resting = frame->GetComponent<Engine::Image>()->color;

    ClearTwoLines();
    EXPECT_EQ(gm->State()->Score > 0, true);
    const auto audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    const auto played = [&](const char* id) {
        return std::count_if(output.Plays().begin(), output.Plays().end(),
                             [&](const auto& play) { return play.clipName == audio->GetClip(id)->Name(); });
    };
    EXPECT_GE(played("clear2"), 1) << "the two-line clear";
    EXPECT_GE(played("match2x"), 1) << "the two-line match";
    EXPECT_GT(UnderFlyLayer("Confetti"), 100);
    EXPECT_EQ(UnderFlyLayer("SpritePopup"), 1);
    // The points appear either as digits or as text, and the sum allows exactly one of the two.
    EXPECT_EQ(UnderFlyLayer("FloatingScore") + UnderFlyLayer("FloatingText"), 1);
    EXPECT_GE(UnderFlyLayer("Coin"), 1);

    // Four frames in, the shake, the pulse and the slow motion are under way; 240 frames later all
    // must be back at the exact resting values, with no popup or coin left behind.
    Frames(4);
    EXPECT_NE(frameRect->AnchoredPosition(), rest);
    EXPECT_GT(frame->GetComponent<Engine::Image>()->color.r, resting.r);
    EXPECT_LT(Engine::Time::TimeScale(), 1.0f);

    Frames(240);
    EXPECT_EQ(frameRect->AnchoredPosition(), rest);
    EXPECT_EQ(frame->GetComponent<Engine::Image>()->color, resting);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    for (const char* effect : {"Confetti", "SpritePopup", "FloatingScore", "FloatingText", "Coin"}) {
        EXPECT_EQ(UnderFlyLayer(effect), 0) << effect;
    }
}

// The texts and banners that drift up (a combo's, praise, milestones) stay below the score plate for
// their whole rise, at the game's first window size as at the reference size.
TEST_F(PlayEffectsLayoutTest, DriftingPopupsStayBelowTheScoreRow)
{
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Engine::Screen::SetSize(width, height);
        Engine::Canvas::FitAllToScreen();
        Frames(1);
        const Kelvaro::Gameplay::GameFeedback feedback(*gm);
        feedback.Combo(2);
        feedback.Praise(4);
        feedback.Milestone(5000);
        const auto plate = gm->views.hud->ScoreFlyTarget()->GetWorldCorners();
        const float plateBottom = std::min(plate[0].y, plate[1].y);
        // The start value lies far below the screen, and the check after the loop turns a run
        // without popups into a failure instead of a silent pass.
        float highest = -1e9f;
        // Corners are sampled on each frame because the popups move and scale, so the highest
        // point may come midway. The counter hides the fixture's frame object inside the loop.
        for (int frame = 0; frame < 120; ++frame) {
            for (const char* name : {"FloatingText", "SpritePopup"}) {
                for (const Engine::Ref<Engine::GameObject>& popup : ChildrenNamed(gm->views.flyLayer, name)) {
                    for (const Engine::Vector3& corner : Engine::RefCast<Engine::RectTransform>(popup->GetTransform())->GetWorldCorners()) {
                        highest = std::max(highest, corner.y);
                    }
                }
            }
            Frames(1);
        }
        EXPECT_GT(highest, -1e9f) << "popups were shown";
        EXPECT_LE(highest, plateBottom + 1.0f);
    }
}

TEST_F(PlayEffectsLayoutTest, ANearlyFullBoardLightsTheDangerBorder)
{
    // The gap moves along the diagonal, so rows 0 to 6 and columns 0 to 6 each lack a cell and
    // none of them clears. The dot at column 0, row 7 leaves that so, since column 0 is open at
    // row 0.
    for (int y = 0; y < 7; ++y) {
        Fill(y, y);
    }
    gm->State()->Pieces[0] = Kelvaro::Core::Piece::From(gm->Data()->GetShape("dot"));
    gm->State()->SelectedIdx = 0;
    gm->TryPlaceAt(0, 7);
    Engine::Ref<Engine::Image> border = BoardEffects::Instance()->dangerBorder;
    float brightest = 0.0f;
    // The peak over 30 frames is taken, so the check doesn't hang on the alpha of one chosen
    // frame.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        brightest = std::max(brightest, border->color.a);
    }
    EXPECT_GT(brightest, 0.2f);
}

} // namespace
} // namespace EffectsTest
