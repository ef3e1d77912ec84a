#pragma once

namespace engine
{
class GameObject;
class LineRenderer;
class Rigidbody2D;
class Transform;
} // namespace engine

namespace game
{

class AllPrefsScript;
class Scripts;

/// What the level camera uses of the level's other behaviours: the human's controller and body, the
/// ball, the markers, the progress store, the level controller's tilt option and the rain. Reached
/// through the scene's hub; a missing behaviour is idle (null, false, nothing done). A subclass given to
/// the camera's `links` field takes the place of this one (tests, tools). Main thread only.
class CameraLinks
{
public:
    explicit CameraLinks(Scripts* hub = nullptr) : m_hub(hub) {}
    virtual ~CameraLinks() = default;

    void SetHub(Scripts* hub) { m_hub = hub; }
    Scripts* Hub() const { return m_hub; }

    /// The human's head body; its position and horizontal speed steer the camera.
    virtual engine::Rigidbody2D* PlayerBody() const;
    /// The ball's transform.
    virtual engine::Transform* Ball() const;
    /// The restart sequence after a goal or break runs (`restart`).
    virtual bool RestartRunning() const;
    virtual AllPrefsScript* Progress() const;
    /// The ball's trail line and its fire-trail object.
    virtual engine::LineRenderer* BallTrailLine() const;
    virtual engine::GameObject* BallFireTrail() const;
    /// x (m) of the level's tilt edge markers; false (left as they are) without them.
    virtual bool TiltEdgesX(float& left, float& right) const;
    /// Switches the rain on again when it rains, so that a new graphics level sets its intensity.
    virtual void ReapplyRain();

    /// The level controller's tilt option (`isTiltOn`); off without a level controller.
    virtual bool TiltOn() const;

private:
    Scripts* m_hub = nullptr;
};

} // namespace game
