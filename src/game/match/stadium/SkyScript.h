#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "game/ExecutionOrders.h"
#include "game/content/StadiumsContent.h"
#include "game/match/stadium/PaintedSprite.h"

#include <string_view>
#include <vector>

namespace engine
{
class Animator;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace game
{

class Scripts;

/// A stands record as the level holds it: the weather and the stands' picture.
struct SkyTribunes
{
    Tribunes::Weather _weather = Tribunes::Weather::clear;
    PaintedSprite spr_tribunes;
};

/// Dresses the level for the stored stands: their picture, one wall colour drawn for every wall,
/// the weather (rain through the rain behaviour, snow here) and the banners that wave after a goal.
/// Stands 0 are the empty ones: no banners and no flashes in the crowd.
class SkyScript final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_sky;
    static constexpr std::string_view k_bannerTrigger = "call";

    int ExecutionOrder() const override { return k_executionOrder; }
    /// SetTribunes(), then SetWeather().
    void Awake() override;
    /// Clears "MenuTrigger_1"; shows the banners, or with stands 0 hides them and the flashes.
    void Start() override;
    /// After a goal (`isGoal`) the banners wave, unless the stands are 0.
    void Update() override;

    /// The stands' picture from `_tribunes`, and one colour of `randCol` for every wall.
    void SetTribunes();
    /// Rain (handed to the rain behaviour) and snow by the stands' weather.
    void SetWeather();

    /// The stands index read at creation.
    int Tribunes() const { return m_tribunes; }

    Scripts* scr = nullptr;
    /// By stands index.
    std::vector<SkyTribunes> _tribunes;
    engine::GameObject* bannerGroup1 = nullptr;
    engine::GameObject* bannerGroup2 = nullptr;
    engine::GameObject* obj_Splashes = nullptr;
    engine::Animator* bannersAnim = nullptr;
    /// Set by the goal event; the next frame waves the banners.
    bool isGoal = false;
    std::vector<engine::SpriteRenderer*> wallSprs;
    engine::SpriteRenderer* stadiumSprR = nullptr;
    std::vector<engine::Color> randCol;
    engine::GameObject* obj_Snow = nullptr;

private:
    /// The stands record of the stored index; null (and a warning) when there is none.
    SkyTribunes* Record();

    int m_tribunes = 0;
    bool m_warnedRecord = false;
};

} // namespace game
