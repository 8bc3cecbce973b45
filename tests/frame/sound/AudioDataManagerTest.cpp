/*
 * Checks which clip each play operation picks, how loud it is and where it sounds, using the audio
 * journal of the test scene. A table pairs every operation with its catalogue index, and the
 * fixture fills a catalogue whose names and volumes reveal that index. The remaining tests cover
 * the separate sound and music switches, volume look-up by name, a replaced camera and a catalogue
 * that is too short.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Camera.h"
#include "frame/sound/AudioDataManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using GameFrame::AudioData;
using GameFrame::AudioDataManager;
using GameFrame::AudioNameVolume;

// One row per operation: the name it reports when played, its index in the clip catalogue, and
// whether it sounds at a given point or at the camera.
struct Operation {
    const char* name;
    std::size_t position;
    bool atPoint;
    std::function<void(AudioDataManager&)> play;
};

const engine::Vec3 kPoint{2.0f, 0.0f, 3.0f};

// Positions run from 0 to 12 and have to match the 13 clips the fixture creates; a new row needs a
// new clip there.
std::vector<Operation> Operations() {
    return {
        {"PlayWin", 0, false, [](AudioDataManager& a) { a.PlayWin(); }},
        {"PlayLoose", 1, false, [](AudioDataManager& a) { a.PlayLoose(); }},
        {"PlayCoin", 2, false, [](AudioDataManager& a) { a.PlayCoin(); }},
        {"PlayMinigameArrowChangeCondition", 3, false,
         [](AudioDataManager& a) { a.PlayMinigameArrowChangeCondition(); }},
        {"PlayShot", 4, true, [](AudioDataManager& a) { a.PlayShot(kPoint); }},
        {"PlayAttack", 5, true, [](AudioDataManager& a) { a.PlayAttack(kPoint); }},
        {"PlayBattleStart", 6, false, [](AudioDataManager& a) { a.PlayBattleStart(); }},
        {"PlayMerge", 7, false, [](AudioDataManager& a) { a.PlayMerge(); }},
        {"PlayHeart", 8, false, [](AudioDataManager& a) { a.PlayHeart(); }},
        {"PlayPickCoin", 9, false, [](AudioDataManager& a) { a.PlayPickCoin(); }},
        {"PlayLightning", 10, true, [](AudioDataManager& a) { a.PlayLightning(kPoint); }},
        {"PlayByMonster", 11, false, [](AudioDataManager& a) { a.PlayByMonster(); }},
        {"PlayNewMonster", 12, false, [](AudioDataManager& a) { a.PlayNewMonster(); }},
    };
}

class AudioDataManagerTest : public testing_support::SceneFixture {
  protected:
    // Clip i is named after its index and has volume 0.05 * (i + 1), so a wrong index shows up in
    // both name and volume. The name "music" is listed twice on purpose, with 0.4 and 0.9, to show
    // which entry the look-up takes.
    AudioDataManagerTest() {
        std::vector<AudioData> clips;
        for (int i = 0; i < 13; ++i) {
            clips.emplace_back("clip" + std::to_string(i), 0.05f * static_cast<float>(i + 1));
        }
        audioManager = std::make_unique<AudioDataManager>(
            scene(), std::vector<AudioNameVolume>{{"music", 0.4f}, {"tune", 0.3f}, {"music", 0.9f}},
            clips);
    }

    engine::GameObject& MakeCamera(const std::string& name, const engine::Vec3& position) {
        engine::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::Camera>().SetMain(true);
        return object;
    }

    std::unique_ptr<AudioDataManager> audioManager;
};

TEST_F(AudioDataManagerTest, EachOperationPlaysItsCatalogueEntryWhereItBelongs) {
    const engine::Vec3 cameraPosition{1.0f, 10.0f, -7.0f};
    MakeCamera("Camera", cameraPosition);
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        // Cleared on each pass so that the one expected entry belongs to this operation.
        audio().plays.clear();
        operation.play(*audioManager);
        ASSERT_EQ(audio().plays.size(), 1u);
        const auto& play = audio().plays[0];
        EXPECT_EQ(play.clip, "clip" + std::to_string(operation.position));
        // PlayShot, for example, has position 4 and so expects "clip4" at volume 0.25.
        EXPECT_FLOAT_EQ(play.volume, 0.05f * static_cast<float>(operation.position + 1));
        // For kPoint (2, 0, 3) the sound is expected at (2, 18, -2), that is 18 higher and 5 lower
        // in z, not at the point itself.
        const engine::Vec3 expected = operation.atPoint ? engine::Vec3(2, 18, -2) : cameraPosition;
        EXPECT_EQ(play.position, expected);
        // Taking the journal also empties it; otherwise the second pass would find two names here.
        EXPECT_EQ(audioManager->TakePlayedOperations(), (std::vector<std::string>{operation.name}));
    }
}

TEST_F(AudioDataManagerTest, TheSoundSwitchSilencesEveryOperation) {
    MakeCamera("Camera", {0, 0, 0});
    audioManager->SetIsSoundsOn(false);
    for (const Operation& operation : Operations()) {
        operation.play(*audioManager);
    }
    EXPECT_TRUE(audio().plays.empty());
    EXPECT_TRUE(audioManager->TakePlayedOperations().empty());
    // The sound switch zeroes only the sound volume. The other look-up follows the music switch,
    // which is still on, and keeps returning 0.3.
    EXPECT_EQ(audioManager->GetAudioSoundVolumeByName("tune"), 0.0f);
    EXPECT_FLOAT_EQ(audioManager->GetAudioVolumeByName("tune"), 0.3f);
}

TEST_F(AudioDataManagerTest, TheMusicSwitchSilencesOnlyTheMusicVolume) {
    audioManager->SetIsMusicOn(false);
    EXPECT_EQ(audioManager->GetAudioVolumeByName("music"), 0.0f);
    // With music off even an unlisted name gives 0, although it would give 1 with music on.
    EXPECT_EQ(audioManager->GetAudioVolumeByName("not listed"), 0.0f);
    EXPECT_FLOAT_EQ(audioManager->GetAudioSoundVolumeByName("music"), 0.4f);
    audioManager->PlayMerge();
    EXPECT_EQ(audio().plays.size(), 1u);
}

TEST_F(AudioDataManagerTest, VolumeLookUpTakesTheFirstEqualNameAndOneForUnlistedNames) {
    EXPECT_FLOAT_EQ(audioManager->GetAudioVolumeByName("music"), 0.4f);
    // Names are compared with case, so "Music" counts as unlisted and gets the default of 1.
    EXPECT_FLOAT_EQ(audioManager->GetAudioVolumeByName("Music"), 1.0f);
    EXPECT_FLOAT_EQ(audioManager->GetAudioSoundVolumeByName("missing"), 1.0f);
}

TEST_F(AudioDataManagerTest, AGoneCameraIsReplacedByTheNextMainCamera) {
    engine::GameObject& first = MakeCamera("First", {0, 5, 0});
    audioManager->PlayWin();
    // The manager has already used this camera, so it must notice that it is gone. A stale
    // position would show as height 5 in the second play instead of 9.
    scene().DestroyImmediate(first);
    StepFrames(1);
    MakeCamera("Second", {0, 9, 0});
    audioManager->PlayWin();

    ASSERT_EQ(audio().plays.size(), 2u);
    EXPECT_EQ(audio().plays[0].position, engine::Vec3(0, 5, 0));
    EXPECT_EQ(audio().plays[1].position, engine::Vec3(0, 9, 0));
}

TEST_F(AudioDataManagerTest, ACatalogueTooShortOrNoCameraNeverCrashes) {
    AudioDataManager shortOne(scene(), {}, {AudioData("only", 1.0f)});
    // This operation needs index 12, but the catalogue holds one clip, so nothing is played.
    // PlayWin needs index 0, which exists.
    shortOne.PlayNewMonster();
    EXPECT_TRUE(audio().plays.empty());
    shortOne.PlayWin();  // no camera in the scene: heard at the origin
    ASSERT_EQ(audio().plays.size(), 1u);
    EXPECT_EQ(audio().plays[0].position, engine::Vec3(0.0f));
}

}  // namespace
