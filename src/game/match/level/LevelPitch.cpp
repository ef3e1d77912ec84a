#include "game/match/level/LevelPitch.h"

#include "engine/app/ArtTextures.h"
#include "engine/art/ArtRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/camera/CameraSize.h"

#include <algorithm>

namespace game
{

namespace
{

// Thickness (m) of the walls, the lid and the ground box; only their inner faces are met.
constexpr float k_wallThickness = 4.0f;
// The back post reaches behind the goal's back by this share of the goal's depth, so that a goal
// made smaller by a bonus still leaves no gap to the wall for the ball to drop into.
constexpr float k_backPostShareOfDepth = 0.5f;
// Picture resolutions: pixels per metre of the goal, and the size of the grass.
constexpr float k_goalPixelsPerMetre = 24.0f;
constexpr int k_grassWidthPx = 2048;
constexpr int k_grassHeightPx = 256;
// Draw order, back to front: the stadium, grass, the rain on the grass, heads and ball (layer 0),
// goals in front of them so that a ball in the goal sits behind the net.
constexpr int k_grassLayer = -5;
static_assert(k_stadiumSortingLayer < k_grassLayer && k_grassLayer < k_groundWeatherSortingLayer);
constexpr int k_goalLayer = 1;

engine::BoxCollider2D& StaticBox(engine::Scene& scene, const char* name, engine::Transform* parent,
                                 engine::Vec2 centre, engine::Vec2 size, int layer = 0)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    if (parent)
    {
        object.transform().SetParent(parent, false);
    }
    object.SetLayer(layer);
    object.transform().SetLocalPosition(centre);
    return object.AddComponent<engine::BoxCollider2D>(size);
}

/// `side` -1 for the left goal (its back to the left of the goal line), +1 for the right one.
GoalObjects BuildGoal(engine::Scene& scene, const PitchTuning& t, const char* name, float goalLineX,
                      float side)
{
    GoalObjects goal;
    engine::GameObject& root = scene.CreateGameObject(name);
    root.transform().SetPosition({goalLineX, t.groundTopY});
    goal.root = &root;

    const float depth = t.goalDepth;
    const float bar = t.crossbarThickness;
    goal.crossbar = &StaticBox(scene, "Crossbar", &root.transform(),
                               {side * 0.5f * depth, t.crossbarHeight - 0.5f * bar}, {depth, bar});
    const float backWidth = k_backPostShareOfDepth * depth;
    goal.backPost = &StaticBox(scene, "BackPost", &root.transform(),
                               {side * (depth + 0.5f * backWidth), 0.5f * t.crossbarHeight},
                               {backWidth, t.crossbarHeight});

    engine::GameObject& pictureObject = scene.CreateGameObject("GoalPicture");
    pictureObject.transform().SetParent(&root.transform(), false);
    auto& picture = pictureObject.AddComponent<engine::SpriteRenderer>();
    const engine::Vec2 size{depth, t.crossbarHeight};
    picture.SetSize(size);
    // The picture's mouth edge on the goal line, its bottom on the ground.
    picture.pivot = {side < 0.0f ? 1.0f : 0.0f, 0.0f};
    picture.sortingLayer = k_goalLayer;
    engine::art::GoalRequest request;
    request.widthPx = static_cast<int>(size.x * k_goalPixelsPerMetre);
    request.heightPx = static_cast<int>(size.y * k_goalPixelsPerMetre);
    // The left goal's mouth opens to the right, towards the pitch.
    request.facingRight = side < 0.0f;
    picture.SetTexture(engine::UploadArt(scene.world(), request));
    goal.picture = &picture;
    return goal;
}

} // namespace

PitchObjects BuildPitch(engine::Scene& scene, const PitchTuning& t, const StadiumsContent* stadiums)
{
    PitchObjects pitch;
    const float width = t.rightEdgeX - t.leftEdgeX;
    const float middle = 0.5f * (t.leftEdgeX + t.rightEdgeX);
    const float height = t.ceilingY - t.groundTopY;

    pitch.ground = &StaticBox(scene, "Ground", nullptr, {middle, t.groundTopY - 0.5f * k_wallThickness},
                              {width + 2.0f * k_wallThickness, k_wallThickness}, t.groundLayer);
    pitch.leftWall = &StaticBox(scene, "LeftWall", nullptr,
                                {t.leftEdgeX - 0.5f * k_wallThickness, t.groundTopY + 0.5f * height},
                                {k_wallThickness, height});
    pitch.rightWall = &StaticBox(scene, "RightWall", nullptr,
                                 {t.rightEdgeX + 0.5f * k_wallThickness, t.groundTopY + 0.5f * height},
                                 {k_wallThickness, height});
    pitch.lid = &StaticBox(scene, "Lid", nullptr, {middle, t.ceilingY + 0.5f * k_wallThickness},
                           {width + 2.0f * k_wallThickness, k_wallThickness});

    pitch.leftGoal = BuildGoal(scene, t, "EnemyGoal", t.leftGoalLineX, -1.0f);
    pitch.rightGoal = BuildGoal(scene, t, "PlayerGoal", t.rightGoalLineX, 1.0f);

    const float grassTop = t.groundTopY + k_grassBeyondGround;
    const float grassBottom = t.groundTopY - k_grassBelowGround;
    engine::GameObject& grassObject = scene.CreateGameObject("Grass");
    grassObject.transform().SetPosition({middle, 0.5f * (grassTop + grassBottom)});
    auto& grass = grassObject.AddComponent<engine::SpriteRenderer>(
        engine::UploadArt(scene.world(), engine::art::PitchRequest{k_grassWidthPx, k_grassHeightPx, {}}));
    // The far camera at the widest window sees this far past the pitch's ends.
    const float beyondEnds = std::max(0.0f, CameraSize::k_far.halfHeight * k_widestAspect - 0.5f * width);
    grass.SetSize({width + 2.0f * beyondEnds, grassTop - grassBottom});
    grass.sortingLayer = k_grassLayer;
    pitch.grass = &grass;

    if (stadiums)
    {
        // The ground box alone on its object, so that the rain can twin it with a wet one.
        engine::GameObject& ground = pitch.ground->gameObject();
        pitch.stadium = BuildStadium(scene, *stadiums, t, {{&ground, &ground}});
    }
    return pitch;
}

void AttachGoalMarkers(const PitchObjects& pitch, engine::Transform& playerGoalMarker,
                       engine::Transform& enemyGoalMarker)
{
    playerGoalMarker.SetParent(&pitch.rightGoal.root->transform(), true);
    enemyGoalMarker.SetParent(&pitch.leftGoal.root->transform(), true);
}

} // namespace game
