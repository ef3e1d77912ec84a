#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class Scene;
class Transform;
} // namespace engine

namespace game
{

/// The level's named positions that the match behaviours read: tilt edges of the camera, the
/// crossbar height, the centre line, the goalkeeper's and defence positions, the corners of the
/// bonus rectangle, the start positions and the practice goals. Each is a transform of its own (a
/// child of the markers' object), so that the level can move one without touching the others.
/// BuildMarkers places them from the tuning; a bare Markers holds no transforms.
class Markers final : public engine::Behaviour
{
public:
    engine::Transform* leftTiltEdgeTr = nullptr;
    engine::Transform* rightTiltEdgeTr = nullptr;
    engine::Transform* topBarTr = nullptr;
    engine::Transform* midTr = nullptr;
    engine::Transform* gkStateTr = nullptr;
    engine::Transform* defPosTr = nullptr;
    engine::Transform* leftDownBonusTr = nullptr;
    engine::Transform* rightUpBonusTr = nullptr;
    engine::Transform* plStartTr = nullptr;
    engine::Transform* enStartTr = nullptr;
    engine::Transform* plGatesPracticeTr = nullptr;
    engine::Transform* enGatesPracticeTr = nullptr;
};

/// The markers' object "Markers" with one child per marker at its tuned world position (m).
Markers& BuildMarkers(engine::Scene& scene, const MarkersTuning& tuning);

} // namespace game
