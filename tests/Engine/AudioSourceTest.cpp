/*
 * Plays clips through an AudioSource while a recording output stands in for the sound device, so
 * tests can read what was played, when and how loudly. The fixture builds a fresh engine, one
 * source and two clips for each test. Refused plays must leave the recording empty and write a log
 * line.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioOutput.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Loop/Time.h"

#include <gtest/gtest.h>

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

class AudioPlayback : public EngineTest::EngineTestFixture {
protected:
    void SetUp() override
    {
        // The base gives a clean engine, so it runs before the source is created in it.
        EngineTestFixture::SetUp();
        output = &Engine::AudioOutput::UseRecording();
        source = Engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
        click = AudioClip::Create("click", 441, 1, 44100);
        tone = AudioClip::Create("tone", 882, 1, 44100);
    }

    Engine::RecordingAudioOutput* output = nullptr;
    Engine::Ref<AudioSource> source;
    std::shared_ptr<AudioClip> click;
    std::shared_ptr<AudioClip> tone;
};

TEST_F(AudioPlayback, EachOneShotIsRecordedWithTimeClipAndVolume)
{
    source->SetVolume(0.7f);
    Frames(3);
    source->PlayOneShot(click);
    source->PlayOneShot(tone, 0.5f); // overlaps the click: both are heard
    ASSERT_EQ(output->Plays().size(), 2u);
    EXPECT_EQ(output->Plays()[0].clipName, "click");
    EXPECT_FLOAT_EQ(output->Plays()[0].volume, 0.7f);
    // No frame runs between the play and this check, so the clock still reads the time that was
    // recorded. The three frames above make it differ from zero.
    EXPECT_DOUBLE_EQ(output->Plays()[0].time, Engine::Time::RealtimeSinceStartup());
    EXPECT_GT(output->Plays()[0].time, 0.0);
    EXPECT_EQ(output->Plays()[1].clipName, "tone");
    // The source's volume times the call's own scale: 0.7 * 0.5 is 0.35.
    EXPECT_FLOAT_EQ(output->Plays()[1].volume, 0.35f);
}

TEST_F(AudioPlayback, VolumeIsClampedToTheUnitRange)
{
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-0.2f);
    EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioPlayback, MissingClipOrDisabledSourcePlaysNothingAndSaysSo)
{
    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(click);
    // Enabled again so that the inactive object alone must stop the last play.
    source->SetEnabled(true);
    source->GetGameObject()->SetActive(false);
    source->PlayOneShot(click);
    EXPECT_TRUE(output->Plays().empty());
    EXPECT_TRUE(LogContains("was given no clip"));
    EXPECT_TRUE(LogContains("Cannot play 'click'"));
}

TEST_F(AudioPlayback, ListenerIsFoundAmongActiveObjects)
{
    EXPECT_FALSE(Engine::GameObject::FindObjectOfType<Engine::AudioListener>());
    auto listener = Engine::GameObject::Create("Ears")->AddComponent<Engine::AudioListener>();
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<Engine::AudioListener>(), listener);
}

} // namespace
