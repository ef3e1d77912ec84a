/*
 * Assembles a computer opponent from the shared head rig and links it to the rest of the match.
 * BuildOpponent creates the rig, adds an Enemy, hands it the rig's parts, registers it in the hub
 * and then activates the head. ConnectOpponent is a separate step because it needs the finished
 * EnemyObjects and the level's own detectors.
 */
#include "game/match/opponent/OpponentBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/match/Scripts.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/HeadRig.h"
#include "game/match/player/MaxHeight.h"
#include "game/match/player/PlayerMovement.h"

namespace game
{

engine::Vec2 OpponentStartPosition(const MatchTuning& tuning, int num)
{
    // A `num` other than 0 counts as the second opponent. Both share the marker's height: with the
    // marker at x = 6, the second starts at x = -4.
    const engine::Vec2 first = tuning.markers.enStartTr;
    return num == 0 ? first : first + engine::Vec2{PlayerMovement::k_secondOpponentOffsetX, 0.0f};
}

namespace
{

JumpScript& BuildJumpSensor(engine::Scene& scene, const JumpScriptTuning& tuning, engine::GameObject& head)
{
    engine::GameObject& sensor = scene.CreateGameObject("JumpSensor");
    sensor.transform().SetParent(&head.transform(), false);
    // Hinged at the head's centre, starting in the middle of its swing.
    sensor.transform().SetLocalRotation(0.5f * (tuning.zMin + tuning.zMax));
    auto& box = sensor.AddComponent<engine::BoxCollider2D>(tuning.zoneSize);
    // Raising the box by half its height puts its lower edge on the hinge, so a zone 2 m high
    // spans local y from 0 to 2 and swings like a hand of a clock.
    box.SetOffset({0.0f, 0.5f * tuning.zoneSize.y});
    box.SetIsTrigger(true);
    // A sensor on the head's body must not move its centre of mass.
    box.SetDensity(0.0f);
    // JumpScript keeps a reference to `tuning`, so pass the caller's long-lived MatchTuning and
    // not a local copy.
    return sensor.AddComponent<JumpScript>(tuning);
}

} // namespace

EnemyObjects BuildOpponent(engine::Scene& scene, const MatchTuning& tuning, int num, engine::Vec2 start,
                           Scripts* hub)
{
    const bool first = num == 0;
    const HeadRig rig = BuildHeadRig(scene, tuning.bodies,
                                     {first ? "Enemy" : "Enemy1", first ? "EnemyLeg" : "Enemy1Leg",
                                      first ? "EnemyBoot" : "Enemy1Boot", start, 1.0f});
    rig.legJoint->SetLimits({Enemy::k_legOut, 0.0f});

    Enemy::Setup setup;
    setup.type = first ? EOpponentType::Classic : EOpponentType::Goalkeeper;
    // Setup takes addresses inside `tuning`. This is why the overload for a temporary MatchTuning
    // is deleted.
    setup.tuning = &tuning.enemy;
    setup.base = &tuning.playerMovement;
    setup.markers = &tuning.markers;
    setup.whenKick_State_1_Norm = tuning.bonusObjManager.whenKick_State_1_Norm;
    auto& enemy = rig.head->AddComponent<Enemy>(setup);
    // These pointers are filled after AddComponent, so Enemy's constructor cannot use them.
    enemy.legHJ = rig.legJoint;
    enemy.enSpr = rig.face;
    enemy.col_body = rig.circle;
    enemy.col_EdgeSlide = rig.edgeSlide;
    enemy.col_CircSlide = rig.circSlide;
    enemy.tr_GeneralLeg = rig.generalLeg;
    enemy._rb = rig.body;
    enemy.scr = hub;

    EnemyObjects built;
    if (first)
    {
        JumpScript& sensor = BuildJumpSensor(scene, tuning.jumpScript, *rig.head);
        sensor.enAlg = &enemy;
        sensor.scr = hub;
        built.jumpScript = &sensor;
    }
    if (hub)
    {
        (first ? hub->enAlg : hub->enAlg_1) = &enemy;
        if (first)
        {
            // Written for the first opponent alone; otherwise building the second would replace
            // the sensor with null.
            hub->jScr = built.jumpScript;
        }
    }
    // Activation comes after the part pointers and hub entries are set, so code that runs on
    // activation finds them filled.
    rig.head->SetActive(true);

    built.head = rig.head;
    built.body = rig.body;
    built.headCircle = rig.circle;
    built.generalLeg = rig.generalLeg;
    built.leg = rig.leg;
    built.legBody = rig.legBody;
    built.legJoint = rig.legJoint;
    built.boot = rig.boot;
    built.bootCollider = rig.bootCollider;
    built.bootSprite = rig.bootSprite;
    built.face = rig.face;
    built.enemy = &enemy;
    return built;
}

void ConnectOpponent(const EnemyObjects& opponent, int num, GroundTrigger1* ground, MaxHeight* ceiling,
                     PlayerMovement* player)
{
    const bool first = num == 0;
    if (ground)
    {
        (first ? ground->enemyColl : ground->enemy1Coll) = opponent.headCircle;
    }
    if (ceiling)
    {
        (first ? ceiling->enemyColl : ceiling->enemy1Coll) = opponent.headCircle;
    }
    // The controller has one `enHead` slot, so connecting the second opponent leaves it untouched.
    if (player && first)
    {
        player->enHead = opponent.headCircle;
    }
}

} // namespace game
