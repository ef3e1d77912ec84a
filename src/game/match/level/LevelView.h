#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class Camera;
class Rigidbody2D;
} // namespace engine

namespace game
{

/// A fixed view of the whole pitch: every frame the camera on its object is fitted so that the
/// pitch from wall to wall fills the output's width, with the near side of the grass at the bottom.
class PitchView final : public engine::Behaviour
{
public:
    explicit PitchView(const PitchTuning& pitch) : m_pitch(pitch) {}

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();

    PitchTuning m_pitch;
    engine::Camera* m_camera = nullptr;
};

/// The soft shadow under a head or the ball on the grass: it follows the body's x at the ground
/// and fades and shrinks as the body rises.
class GroundShadow final : public engine::Behaviour
{
public:
    /// `groundY`: m, where it lies. The sprite on the same object gives its size at the ground.
    GroundShadow(engine::Rigidbody2D& body, float groundY) : m_body(&body), m_groundY(groundY) {}

    void LateUpdate() override;

private:
    engine::Ref<engine::Rigidbody2D> m_body;
    float m_groundY;
};

/// Starts the match as the start panel's play button will: the time runs and the human's
/// `startGame` is set, on the level's first frame. Stands in until the level has its start panel.
class LevelAutoStart final : public engine::Behaviour
{
public:
    void Start() override;
};

} // namespace game
