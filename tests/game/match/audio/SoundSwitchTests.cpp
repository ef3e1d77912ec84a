// The level's sound switch, its button, the click, and the links through which the other match
// behaviours play the level's sources.

#include "AudioFixture.h"
#include "engine/anim/Animator.h"
#include "game/match/ball/BallLinks.h"
#include "game/match/clock/ClockLinks.h"
#include "game/match/player/PlayerLinks.h"

#include <vector>

namespace
{

using audio_test::AudioFixture;

// Gives both the total and the muted count their sources, so the two can be compared directly.
std::vector<engine::AudioSource*> AllSources(engine::World& world)
{
    return world.FindObjectsOfType<engine::AudioSource>(true);
}

int MutedCount(engine::World& world)
{
    int muted = 0;
    for (const engine::AudioSource* source : AllSources(world))
    {
        muted += source->Mute() ? 1 : 0;
    }
    return muted;
}

TEST_F(AudioFixture, ButtonTogglesTheSwitchStoresItAndMutesEverySource)
{
    Open();
    const int sources = static_cast<int>(AllSources(world()).size());
    // Without a fair number of sources the later comparison of muted and total counts would say
    // little; with none it would hold as 0 equals 0.
    ASSERT_GT(sources, 15);

    // The argument 0 toggles: the switch goes on with this call and off with the next one.
    audio->EnableSound(0);
    EXPECT_TRUE(audio->isSoundOn);
    // In the triggers expected here and in the start cases, the first digit equals the argument of
    // EnableSound and the second the resulting switch, so toggling to on gives 01 and starting
    // with on gives 11.
    EXPECT_TRUE(audio->anim_SoundOn->IsTriggerSet("01"));
    // The default of -1 keeps a key that was never written apart from a stored 0.
    EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_soundOn, -1), 1);
    EXPECT_EQ(MutedCount(world()), 0);

    Frames(1);
    audio->EnableSound(0);
    EXPECT_FALSE(audio->isSoundOn);
    EXPECT_TRUE(audio->anim_SoundOn->IsTriggerSet("00"));
    EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_soundOn, -1), 0);
    EXPECT_EQ(MutedCount(world()), sources);
    EXPECT_TRUE(weather->Mute()) << "a source on an inactive object is silenced too";
}

struct StartCase
{
    bool stored;
    const char* trigger;
};

class SoundAtLevelStart : public AudioFixture, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(SoundAtLevelStart, AppliesTheStoredSwitchWithoutTogglingOrStoring)
{
    Open();
    // As the level controller reads it at its creation; the sentinel shows that nothing is written.
    prefs().SetInt(game::PrefKeys::k_soundOn, 7);
    // Set by hand after Open, so the call below has a known switch to apply.
    audio->isSoundOn = GetParam().stored;

    // The argument 1 applies the switch as it stands, where 0 would flip it.
    audio->EnableSound(1);

    EXPECT_EQ(audio->isSoundOn, GetParam().stored);
    EXPECT_TRUE(audio->anim_SoundOn->IsTriggerSet(GetParam().trigger));
    EXPECT_EQ(prefs().GetInt(game::PrefKeys::k_soundOn, -1), 7);
    // Muting still follows the switch here: no source when it is on, all of them when it is off.
    EXPECT_EQ(MutedCount(world()), GetParam().stored ? 0 : static_cast<int>(AllSources(world()).size()));
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundAtLevelStart,
                         ::testing::Values(StartCase{true, "11"}, StartCase{false, "10"}));

// The child must exist under the button, since the result of Find is used without a check.
bool Shown(engine::ui::Button& button, const char* child)
{
    return button.gameObject().transform().Find(child)->gameObject().ActiveSelf();
}

TEST_F(AudioFixture, SoundButtonShowsTheSwitchAndCatchesUpWhenItReappears)
{
    Open();
    audio->isSoundOn = true;
    // Brings the picture in line with the switch before the first look; a frame then has to run
    // for the animator to act on it.
    audio->EnableSound(1);
    Frames(1);
    EXPECT_TRUE(Shown(*soundButton, "On"));
    EXPECT_FALSE(Shown(*soundButton, "Off"));

    // Goes through the button instead of calling EnableSound, so the link from the button to the
    // switch is tested as well.
    soundButton->Press(engine::k_mousePointer);
    soundButton->Release(engine::k_mousePointer, true);
    Frames(1);
    EXPECT_FALSE(audio->isSoundOn);
    EXPECT_FALSE(Shown(*soundButton, "On"));
    EXPECT_TRUE(Shown(*soundButton, "Off"));

    // Switched while its menu is hidden: the trigger is lost with the hidden animator.
    menu->SetActive(false);
    // Flips the switch from off to on, while the button last showed Off; the picture is therefore
    // out of date when the menu returns.
    audio->EnableSound(0);
    menu->SetActive(true);
    Frames(2);
    EXPECT_TRUE(audio->isSoundOn);
    EXPECT_TRUE(Shown(*soundButton, "On"));
    EXPECT_FALSE(Shown(*soundButton, "Off"));
}

struct ClickCase
{
    std::string name;
    bool enabled;
    bool muted;
    bool plays;
};

class ClickSound : public AudioFixture, public ::testing::WithParamInterface<ClickCase>
{
};

TEST_P(ClickSound, PlaysUnlessDisabledOrMuted)
{
    Open();
    // Set directly on the source, so the click is tested apart from the level's switch.
    audio->menuButtonsSource->SetEnabled(GetParam().enabled);
    audio->menuButtonsSource->SetMute(GetParam().muted);

    audio->Button_Sound();
    Frames(1);

    EXPECT_EQ(Plays("click"), GetParam().plays ? 1 : 0);
}

// Disabled is not muted and Muted is still enabled, so each row shows that its one reason is
// enough to silence the click.
INSTANTIATE_TEST_SUITE_P(Table, ClickSound,
                         ::testing::Values(ClickCase{"On", true, false, true},
                                           ClickCase{"Muted", true, true, false},
                                           ClickCase{"Disabled", false, false, false}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// Pairs a link function with the clip it must start; reaching the wrong source would leave the
// count of this clip at 0.
struct LinkCase
{
    std::string name;
    const char* clip;
    std::function<void(game::Scripts*)> play;
};

class SoundLinks : public AudioFixture, public ::testing::WithParamInterface<LinkCase>
{
};

// The goal cheer, the whistle and the kick reach the level's own sources and keep to the switch.
TEST_P(SoundLinks, PlayTheLevelsSourceOnlyWithSoundOn)
{
    Open();
    // The silent call comes first, so the single play counted at the end can only come from the
    // second call.
    audio->isSoundOn = false;
    GetParam().play(hub);
    EXPECT_EQ(Plays(GetParam().clip), 0);

    audio->isSoundOn = true;
    GetParam().play(hub);
    EXPECT_EQ(Plays(GetParam().clip), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundLinks,
                         ::testing::Values(LinkCase{"GoalCheer", "goal_cheer",
                                                    [](game::Scripts* s)
                                                    {
                                                        game::player_links::PlayGoalSound(s);
                                                    }},
                                           LinkCase{"RefereeWhistle", "whistle_short",
                                                    [](game::Scripts* s)
                                                    {
                                                        game::player_links::PlayRefereeWhistle(s);
                                                    }},
                                           LinkCase{"Kick", "kick",
                                                    [](game::Scripts* s)
                                                    {
                                                        game::ball_links::PlayKickSound(s);
                                                    }}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST_F(AudioFixture, ClockAndControllerReadTheLevelsSwitchAndSources)
{
    Open();
    game::ClockLinks clockLinks(hub);

    EXPECT_EQ(clockLinks.TickSource(), audio->ticTocSource);
    EXPECT_EQ(clockLinks.LongWhistle(), audio->longWhistle);
    // The clip names tie the links to the actual sounds; equal pointers alone would also hold if
    // two sources were swapped in the level.
    EXPECT_EQ(clockLinks.TickSource()->Clip()->Name(), "tick");
    EXPECT_EQ(clockLinks.LongWhistle()->Clip()->Name(), "whistle_long");
    // Both values go through the same ClockLinks object, which must therefore read the switch at
    // each call and not keep the value from its construction.
    for (bool on : {true, false})
    {
        audio->isSoundOn = on;
        EXPECT_EQ(clockLinks.SoundOn(), on);
        EXPECT_EQ(game::player_links::SoundOn(hub), on);
    }
}

} // namespace
