#pragma once

#include "engine/core/Behaviour.h"
#include "game/ExecutionOrders.h"

namespace engine
{
class GameObject;
class ParticleSystem;
} // namespace engine

namespace game
{

class Scripts;

/// Switches the rain: the rain effect at the intensity of the graphics setting, the splashes on the
/// grass, and the wet ground in place of the dry one. `isRain` and the toggle follow the rain
/// whichever way it was switched, so that the graphics switch (which calls SetRain_On() again while
/// `isRain` is set) re-applies a rain that came with the stands' weather too.
class RainManager final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_rain;
    /// Rain intensity of the graphics settings 0, 1 and 2 ("Graph").
    static constexpr float k_lowIntensity = 0.2f;
    static constexpr float k_mediumIntensity = 0.3f;
    static constexpr float k_highIntensity = 0.5f;

    int ExecutionOrder() const override { return k_executionOrder; }
    /// Rain off; the intensity from the graphics setting; rain on if this game has rain.
    void Awake() override;

    /// Effect intensity 0 and its object hidden; dry ground shown; wet ground and splashes hidden.
    void SetRain_Off();
    /// Effect at `rainIntensity` (from "Graph") and shown; wet ground and splashes shown, and each dry
    /// ground hidden once its wet one is there to take its place.
    void SetRain_On();
    /// Switches the rain the other way; logs "Rain On = True" or "Rain On = False".
    void SetRain_On_Off();

    /// Toggle state; follows the rain.
    bool OnOff() const { return onOff; }

    Scripts* scr = nullptr;
    /// The rain is on.
    bool isRain = false;
    engine::ParticleSystem* rainScr = nullptr;
    /// Dry ground for the heads and for the ball (may be one object, or missing).
    engine::GameObject* grObj = nullptr;
    engine::GameObject* gr4BallObj = nullptr;
    /// The rain on the grass: splashes and the wet sheen.
    engine::GameObject* rainCollObj = nullptr;
    /// Wet ground for the heads and for the ball.
    engine::GameObject* rainGrObj = nullptr;
    engine::GameObject* rainGr4BallObj = nullptr;
    /// Set by the sky at its creation: this game's stands bring rain.
    bool isRainThisGame = false;
    float rainIntensity = k_mediumIntensity;

private:
    void ReadIntensity();

    bool onOff = false;
};

} // namespace game
