#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"
#include "game/match/camera/CameraLinks.h"

#include <optional>
#include <vector>

namespace engine
{
class Animator;
class Camera;
class GameObject;
class LineRenderer;
namespace ui
{
class RectTransform;
}
} // namespace engine

namespace game
{

class Scripts;

/// Drives the level's orthographic camera (the engine::Camera on its object): follows the action
/// between the human's head and the ball within pitch edges that depend on the zoom setting and the
/// screen's aspect, stands at its home position for a moment after each goal or break, tilts with the
/// head's running speed when the tilt option is on, and holds the graphics setting ("Graph").
/// Runs after the frame's other behaviours (LateUpdate), so that it follows this frame's positions.
/// The level's other behaviours are reached through CameraLinks over the hub `scr` (taken from the
/// scene when empty), or through `links` when set.
class CameraSize final : public engine::Behaviour
{
public:
    /// One row of the zoom table: the visible half-height (m) and the pitch edges of the camera's x
    /// as `base + perAspect * aspect`, the top edge of its y target the same way, and its y (m).
    struct Zoom
    {
        float halfHeight;
        float leftBase, leftPerAspect;
        float rightBase, rightPerAspect;
        float topBase, topPerAspect;
        bool setsTop;
        float y;
    };
    /// Zoom setting 0 (far) and 1 (near). The edges keep the pitch's ends (x about -100 and 60) at the
    /// screen's sides whatever its aspect.
    static constexpr Zoom k_far{28.42f, -99.22f, 27.78f, 59.17f, -27.78f, 0.0f, 0.0f, false, 13.6f};
    static constexpr Zoom k_near{25.0f, -100.3f, 25.56f, 60.3f, -25.56f, 12.28f, 2.78f, true, 10.4f};
    /// The camera's y while following at the far zoom (1.4 × the ground top -14.78, plus 34.3).
    static constexpr float k_farFollowY = 1.4f * -14.78f + 34.3f;

    /// m; the camera's x while the result panel is up: the centre line.
    static constexpr float k_congratsX = -20.0f;
    /// Graphics levels 0 to k_graphicsLevels - 1.
    static constexpr int k_graphicsLevels = 3;
    /// "Graph" before anything stored it, as the first launch writes it.
    static constexpr int k_defaultGraphics = 1;

    struct Setup
    {
        /// The content's tuning, which must outlive the camera; null: all zero.
        const CameraSizeTuning* tuning = nullptr;
        /// The tilt edges, where the level has no tilt edge markers; null: all zero.
        const MarkersTuning* markers = nullptr;
        /// The human's tuning, for the restart's timing; null: all zero.
        const PlayerMovementTuning* restart = nullptr;
        /// Screen width / height; none: the renderer's output, read at creation.
        std::optional<float> aspect;
    };

    CameraSize() : CameraSize(Setup{}) {}
    explicit CameraSize(Setup setup);

    /// Creation: the graphics setting from "Graph", the aspect, the stored zoom setting, the graphics
    /// set-up, the home rotation.
    void Awake() override;
    /// The timer since the last goal or break, the home stand and the follow.
    void LateUpdate() override;

    /// Zoom setting 0 (far) or 1 (near), stored in the progress store's `_camera` (saved with its
    /// next save request, which this raises). Other values keep the zoom and edges and put the camera
    /// at y 0. Only the zoom marker of `size` stays shown.
    void SetCameraSize(int size);
    /// 0 (the button): the next graphics level, stored in "Graph" and shown by the indicator. 1: the
    /// set-up at creation. Both show the ball's fire trail instead of its line and re-apply the rain.
    void SetGraphics(int fromAwake);
    /// The camera to its home position and rotation.
    void SetCameraDefaultPosition();
    /// The camera to the centre line (y kept) at its home rotation, for the result panel.
    void SetCameraPositionForCongrPan();

    /// The camera's tuning as the content holds it.
    const CameraSizeTuning& Tuning() const { return m_tuning; }
    /// s since the last goal or period break; the goal event and the break's end reset it.
    float tim = 0.0f;
    /// Home position (m) and rotation (degrees).
    engine::Vec2 camDefPos;
    float camDefRot = 0.0f;
    /// Limits (m) of the camera's x and of its y target.
    float leftCamEdge = 0.0f;
    float rightCamEdge = 0.0f;
    float topCamEdge = 0.0f;

    /// Screen width / height, read at creation.
    float aspect = 1.0f;
    /// The zoom setting last applied.
    int cameraSize = 0;
    /// Graphics level 0 to 2 ("Graph").
    int graphics = k_defaultGraphics;
    /// x (m) of the tilt edges: beyond them the camera does not tilt. The level's markers replace
    /// them when it has them.
    float leftTiltEdgeX = 0.0f;
    float rightTiltEdgeX = 0.0f;

    /// The camera on this object; empty: found at creation.
    engine::Camera* cam = nullptr;
    /// One marker per zoom setting, in setting order; the active one shown.
    std::vector<engine::GameObject*> obj_CamButtons;
    /// The graphics indicator and its animator (triggers "0", "1", "2").
    engine::ui::RectTransform* rTr_Circle = nullptr;
    engine::Animator* anim_Circle = nullptr;
    /// The ball's trail line and fire trail; empty: the hub's ball's.
    engine::LineRenderer* ballLineR = nullptr;
    engine::GameObject* obj_FireTrail = nullptr;

    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    CameraLinks* links = nullptr;

private:
    CameraLinks& Links();
    void Follow(float dt);

    const CameraSizeTuning& m_tuning;
    const PlayerMovementTuning& m_restart;
    std::optional<float> m_aspect;
    CameraLinks m_hubLinks;
    bool m_homeSet = false;
};

} // namespace game
