/*
 * Checks the sound and music triggers, and the PlaySound and StopSound tree nodes, against a
 * running audio system. Triggers come from Make and trees from RunTree; time passes only through
 * Step and StepSeconds, so each wait is chosen to fall before or after a delay or a fade. `played`
 * collects the ids the sound manager reports, which shows that nothing played even when the
 * trigger is gone. Where an owner is destroyed, its track handles are copied first and asked
 * afterwards.
 */
#include "gameplay/scene/audio_triggers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/tree_component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/audio/audio_test_fixture.h"
#include "framework/audio/music_manager.h"
#include "framework/audio/sound_manager.h"
#include "gameplay/nodes/sound_nodes.h"

namespace Brinmor4 {
namespace {

using engine::bt::TaskStatus;
using VyrGame::Visitor;

class AudioTriggersTest : public VyrGame::testing::AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        StartAudio();
        VyrGame::SoundManager::playObserver = [this](std::string_view id) { played.emplace_back(id); };
    }
    void TearDown() override {
        // The observer captures this fixture, so it is cleared before the fixture goes away.
        VyrGame::SoundManager::playObserver = nullptr;
        AudioTest::TearDown();
    }
    std::vector<std::string> played;
    template <class T>
    T* Make(const char* audioId) {
        engine::SceneObject* o = engine::SceneObject::Create("Audio");
        o->SetActive(false);
        T* t = o->template AddComponent<T>();
        t->audioId = audioId;
        o->SetActive(true);
        return t;
    }
    // Counts by IsPlaying and not by the list's size, because an ended track stays in the list
    // until the next play or release.
    static int Playing(const AudioTriggerBase& trigger) {
        int n = 0;
        for (const auto& track : trigger.tracks()) n += track.IsPlaying() ? 1 : 0;
        return n;
    }
    // `root` is the JSON of the root node alone; the wrapping object is added here. The tree is
    // started at once, and the caller steps the frames.
    engine::bt::TreeComponent* RunTree(const std::string& root) {
        auto asset = engine::bt::BehaviorTreeAsset::Read("sound.tree.json", R"({"root": )" + root + "}");
        EXPECT_NE(asset, nullptr);
        auto* tree = engine::SceneObject::Create("Tree")->AddComponent<engine::bt::TreeComponent>();
        tree->SetExternalTree(asset);
        tree->Run();
        return tree;
    }
    // Counts 60 steps to a second. The added 0.5 rounds to the nearest step, so 0.3 s gives 18
    // steps even if the product falls just short of 18.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(AudioTriggersTest, EveryLoopASoundTriggerStartedIsReleasedWhenItIsDestroyed) {
    auto* trigger = Make<PlaySoundTrigger>("long");
    // Setting `loop` after activation is early enough, since it is read only when the delay has
    // run out and the sound is played.
    trigger->loop = true;
    for (int i = 0; i < 3; ++i) trigger->TurnOn();
    StepSeconds(0.1);
    EXPECT_EQ(Playing(*trigger), 0) << "still waiting out the 0.2 s delay";
    // With the 0.1 s before, 0.3 s have passed, which is beyond the 0.2 s delay of all three
    // turn-ons.
    StepSeconds(0.2);
    EXPECT_EQ(Playing(*trigger), 3);
    trigger->TurnOff();
    StepSeconds(1.5);
    EXPECT_EQ(Playing(*trigger), 3) << "turning off leaves the loops; they loop past the clip's end";
    // A copy, because the trigger and its own list are gone after the destruction.
    const auto tracks = trigger->tracks();
    engine::Destroy(&trigger->sceneObject());
    // Longer than the default `fadeOut` of 0.2 s, after which each track is stopped.
    StepSeconds(0.4);
    for (const auto& track : tracks) EXPECT_FALSE(track.IsPlaying());
}

TEST_F(AudioTriggersTest, ASoundWaitingOutItsDelayNeverPlaysOnceItsObjectIsGone) {
    auto* trigger = Make<PlaySoundTrigger>("long");
    trigger->delay = 1.0f;
    trigger->TurnOn();
    StepSeconds(0.5);
    engine::Destroy(&trigger->sceneObject());
    // 1.5 s in all, so the 1.0 s delay would have run out had the timer lived on.
    StepSeconds(1.0);
    EXPECT_TRUE(played.empty());
}

TEST_F(AudioTriggersTest, AMusicTriggerPlaysTheBackgroundMusicAndADisableWithItsFlagFadesItOut) {
    auto* trigger = Make<PlayMusicTrigger>("menu");
    trigger->stopWhenDisable = true;
    trigger->TurnOn();
    // A music trigger keeps the base's delay of 0, so two steps are enough for it to start.
    Step(2);
    EXPECT_TRUE(Visitor::Audio->Music().DefaultBgmTrack().IsPlaying());
    trigger->TurnOff();
    EXPECT_TRUE(Visitor::Audio->Music().DefaultBgmTrack().IsPlaying()) << "turning off alone keeps it";
    trigger->SetEnabled(false);
    StepSeconds(0.3);
    EXPECT_FALSE(Visitor::Audio->Music().DefaultBgmTrack().IsPlaying());
}

TEST_F(AudioTriggersTest, APlaySoundNodeKeepsEveryTrackAndTheTreesEndCancelsOrReleasesThem) {
    // The tree completes before the delay: nothing plays.
    engine::bt::TreeComponent* early = RunTree(R"({"type": "Sequence", "children": [
        {"type": "PlaySound", "fields": {"soundId": "long", "delay": 2, "stopIfTreeCompleted": true}},
        {"type": "Wait", "fields": {"waitTime": 1}}]})");
    // The Wait ends the tree at 1 s, the sound is due at 2 s, and 2.5 s passes both: a sound that
    // was not cancelled would show up in `played`.
    StepSeconds(2.5);
    EXPECT_EQ(early->status(), TaskStatus::Success);
    auto* node = dynamic_cast<Nodes::PlaySound*>(early->tree()->root()->children()[0].get());
    EXPECT_TRUE(node->tracks().empty());
    EXPECT_TRUE(played.empty());

    // Two runs of a looping sound: both tracks are kept and both released
    // when the tree's object goes.
    engine::bt::TreeComponent* loops =
        RunTree(R"({"type": "PlaySound", "fields": {"soundId": "long", "loop": true, "fadeOut": 0.1}})");
    Step(2);
    // Running the same tree again must add a second track to the node and not replace the first.
    loops->Run();
    Step(2);
    auto* looping = dynamic_cast<Nodes::PlaySound*>(loops->tree()->root());
    ASSERT_EQ(looping->tracks().size(), 2u);
    const auto tracks = looping->tracks();
    engine::Destroy(&loops->sceneObject());
    StepSeconds(0.3);
    for (const auto& track : tracks) EXPECT_FALSE(track.IsPlaying());

    // A named track is stopped by StopSound; an unknown name changes nothing.
    RunTree(R"({"type": "PlaySound", "fields": {"soundId": "long", "loop": true, "trackName": "bench"}})");
    Step(2);
    EXPECT_TRUE(Visitor::Audio->Sound().GetTrack("bench").IsPlaying());
    // A Sequence goes on only after a success, so "bench" is stopped only if stopping the unknown
    // name succeeds too.
    engine::bt::TreeComponent* stop = RunTree(R"({"type": "Sequence", "children": [
        {"type": "StopSound", "fields": {"soundId": "nothing"}}, {"type": "StopSound", "fields": {"soundId": "bench"}}]})");
    Step();
    EXPECT_EQ(stop->status(), TaskStatus::Success);
    EXPECT_FALSE(Visitor::Audio->Sound().GetTrack("bench").IsPlaying());
}

}  // namespace
}  // namespace Brinmor4
