#pragma once

#include "game/content/MatchTuning.h"

#include <memory>
#include <optional>

namespace engine
{
class AnimatorController;
class Camera;
class GameObject;
class Scene;
namespace ui
{
class Button;
}
} // namespace engine

namespace game
{

class CameraSize;

/// What the level camera is built on; everything may be left empty.
struct CameraInputs
{
    /// The level's camera; null: a new "Main Camera" object with one.
    engine::Camera* camera = nullptr;
    /// Screen width / height; none: the renderer's output at creation.
    std::optional<float> aspect;
};

/// What BuildCameraSize made; all owned by the scene.
struct CameraObjects
{
    engine::GameObject* object = nullptr;
    engine::Camera* camera = nullptr;
    CameraSize* cameraSize = nullptr;
};

/// Puts CameraSize on the level's camera, which starts at x `tuning.cameraSize.startX` (its home x);
/// the tilt edges come from `tuning.markers`. The ball's trail and fire trail and the zoom and
/// graphics controls join through the hub and BuildCameraButtons.
CameraObjects BuildCameraSize(engine::Scene& scene, const MatchTuning& tuning,
                              const CameraInputs& inputs = {});
/// CameraSize holds the tuning by reference: it must outlive the scene.
CameraObjects BuildCameraSize(engine::Scene& scene, const MatchTuning&& tuning,
                              const CameraInputs& inputs = {}) = delete;

/// The camera's settings controls made by BuildCameraButtons.
struct CameraButtons
{
    engine::ui::Button* farButton = nullptr;
    engine::ui::Button* nearButton = nullptr;
    engine::ui::Button* graphicsButton = nullptr;
    engine::GameObject* graphicsIndicator = nullptr;
};

/// Under `parent` (an interface object, such as the pause menu's settings area): the two zoom buttons,
/// each with the marker that shows while its setting is on, and the graphics button with its three
/// stops and the sliding indicator; wired to `camera` (markers and indicator included). Laid out as a
/// 420 x 96 strip centred in `parent`.
CameraButtons BuildCameraButtons(engine::Scene& scene, engine::GameObject& parent, CameraSize& camera);

/// The graphics indicator's animator: states "0", "1", "2" each holding the indicator at its stop
/// (anchored x -k_graphicsStop, 0, +k_graphicsStop), reached by the triggers of the same names.
std::shared_ptr<const engine::AnimatorController> GraphicsIndicatorController();
/// Canvas units between two stops of the graphics indicator.
inline constexpr float k_graphicsStop = 28.0f;

} // namespace game
