#pragma once

#include "engine/anim/Animator.h"
#include "framework/runtime/TickerProceeder.h"

/// Every execution order of the game's behaviours, lowest (first) to highest, each with why it sits
/// there. Behaviours without an entry run at 0, in the order they were created. A behaviour takes
/// its order from here, so that a change of one is seen against all the others.
namespace game::execution_order
{

/// framework::TickerProceeder: before ordinary behaviours, so that their Update reads this frame's
/// time. Listed here; it is defined by the framework.
inline constexpr int k_tickers = framework::TickerProceeder::k_executionOrder;

/// Scripts, the scene's names index: its creation fills the references the builder left empty
/// before any game behaviour's creation reads them.
inline constexpr int k_sceneHub = -1000;

/// AllPrefsScript: first among the game's behaviours after the hub, so that theirs see the
/// loaded progress at their creation.
inline constexpr int k_progressStore = -500;

/// LevelMatchSetup: after the progress store has loaded and before the heads read the
/// match-setup carrier at their creation.
inline constexpr int k_matchSetup = -400;

/// LevelPresentation: after the match set-up, whose heads' pictures it shows.
inline constexpr int k_presentation = -300;

/// GroundTrigger1: before the heads and the ball, which read its ground flags in their own steps.
inline constexpr int k_groundDetector = -100;

/// SkyScript: before the rain, whose creation reads `isRainThisGame`, set at the sky's creation.
inline constexpr int k_sky = -100;

/// RainManager: after the sky (above).
inline constexpr int k_rain = -90;

/// The ball, the heads, the clock and most others: the default.
inline constexpr int k_default = 0;

/// LevelAudioScript: after the ball's behaviours (k_default), so that a touch is heard in the
/// frame it is found.
inline constexpr int k_levelAudio = 100;

/// engine::Animator: after the behaviours, so that triggers set in their Update act in the same
/// frame. Listed here; it is defined by the engine.
inline constexpr int k_animators = engine::Animator::k_executionOrder;

/// Objects_Level: after the other behaviours and the animators, so that the heads and the clock
/// are awake when it prepares the screen and the animators keep the triggers it sets then.
inline constexpr int k_levelController = k_animators + 1;

static_assert(k_tickers <= k_sceneHub && k_sceneHub < k_progressStore);
static_assert(k_progressStore < k_matchSetup && k_matchSetup < k_presentation);
static_assert(k_presentation < k_groundDetector && k_sky < k_rain && k_rain < k_default);
static_assert(k_default < k_levelAudio && k_levelAudio < k_animators && k_animators < k_levelController);

} // namespace game::execution_order
