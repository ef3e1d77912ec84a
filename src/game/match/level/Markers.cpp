/*
 * Turns the tuned marker positions into scene objects and hands their transforms to a Markers
 * behaviour. The scene owns each object, and Markers only points at the transforms, so destroying
 * a child leaves its pointer dangling.
 */
#include "game/match/level/Markers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game
{

namespace
{
// Makes one empty child of `parent` and returns its transform. The position is set after parenting
// and as a local one, so it counts from the parent, wherever that stands.
engine::Transform* Place(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::Vec2 at)
{
    engine::GameObject& marker = scene.CreateGameObject(name);
    marker.transform().SetParent(&parent.transform(), false);
    marker.transform().SetLocalPosition(at);
    return &marker.transform();
}
} // namespace

Markers& BuildMarkers(engine::Scene& scene, const MarkersTuning& tuning)
{
    // At the origin, so that each child's local position is its world position.
    engine::GameObject& object = scene.CreateGameObject("Markers");
    auto& marks = object.AddComponent<Markers>();
    // Each marker's name appears as field, object name and tuning value. A new marker needs all
    // three here, otherwise its pointer stays null for the behaviours that read it.
    marks.leftTiltEdgeTr = Place(scene, object, "leftTiltEdgeTr", tuning.leftTiltEdgeTr);
    marks.rightTiltEdgeTr = Place(scene, object, "rightTiltEdgeTr", tuning.rightTiltEdgeTr);
    marks.topBarTr = Place(scene, object, "topBarTr", tuning.topBarTr);
    marks.midTr = Place(scene, object, "midTr", tuning.midTr);
    marks.gkStateTr = Place(scene, object, "gkStateTr", tuning.gkStateTr);
    marks.defPosTr = Place(scene, object, "defPosTr", tuning.defPosTr);
    marks.leftDownBonusTr = Place(scene, object, "leftDownBonusTr", tuning.leftDownBonusTr);
    marks.rightUpBonusTr = Place(scene, object, "rightUpBonusTr", tuning.rightUpBonusTr);
    marks.plStartTr = Place(scene, object, "plStartTr", tuning.plStartTr);
    marks.enStartTr = Place(scene, object, "enStartTr", tuning.enStartTr);
    marks.plGatesPracticeTr = Place(scene, object, "plGatesPracticeTr", tuning.plGatesPracticeTr);
    marks.enGatesPracticeTr = Place(scene, object, "enGatesPracticeTr", tuning.enGatesPracticeTr);
    return marks;
}

} // namespace game
