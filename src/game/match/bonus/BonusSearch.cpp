/*
 * Decides whether the probe stands on a free spot and reports it through the manager's
 * isSearchObjReady flag. On sampling frames Update tests the surroundings, and a contact flips
 * toggle; the difference from toggle0 then clears the flag for that frame. A frame without a flip
 * sets the flag again, provided the probe is below the top of the spawn rectangle.
 */
#include "game/match/bonus/BonusSearch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/match/bonus/BonusLinks.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusType.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{
constexpr engine::Vec2 k_directions[8] = {{0.0f, -1.0f}, {0.0f, 1.0f},  {-1.0f, 0.0f}, {1.0f, 0.0f},
                                          {1.0f, 1.0f},  {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};

template <class T> T* Require(T* link, const char* name)
{
    if (!link)
    {
        throw std::invalid_argument(std::string("BonusSearch needs ") + name +
                                    ": the level builder must hand it through BonusSearch::Setup");
    }
    return link;
}
} // namespace

BonusSearch::BonusSearch(Setup setup) : m_setup(std::move(setup))
{
    Require(m_setup.manager, "the bonus manager (manager)");
    Require(m_setup.links.get(), "the clock's links (links)");
    Require(m_setup.circle, "its circle collider (circle)");
    // A period of 0 would make the fmod in Update yield NaN, and no frame would ever sample.
    kratnost = std::max(1, m_setup.kratnost);
}

bool BonusSearch::Touching()
{
    const auto* physics = world().Service<engine::PhysicsWorld>();
    const engine::Vec2 at = transform().Position();
    const engine::Vec2 scale = transform().LossyScale();
    const float radius = m_setup.circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    bool any = false;
    // Runs layer by layer, so 4 layers times 8 directions fill hits exactly; a further layer needs
    // a larger array.
    std::size_t slot = 0;
    for (int layer : k_bonusKeepOffLayers)
    {
        for (engine::Vec2 direction : k_directions)
        {
            // Without a physics world no ray hits and the zones alone decide.
            const bool hit =
                physics && physics->Raycast(at, direction, radius, engine::LayerBit(layer)).has_value();
            hits[slot++] = hit;
            any |= hit;
        }
    }
    for (const engine::Collider2D* zone : m_setup.zones)
    {
        any |= zone && zone->IsActiveAndEnabled() && zone->OverlapPoint(at);
    }
    return any;
}

void BonusSearch::Update()
{
    BonusObjManager& manager = *m_setup.manager;
    // With kratnost 3, a clock of 1.23 gives phase 0.3 and samples; 1.4 gives 2.0 and does not.
    const float phase = std::fmod(m_setup.links->ClockTime() * 10.0f, static_cast<float>(kratnost));
    // Halves go to the even neighbour, as the clock's own rounding does.
    const bool sampling = std::nearbyint(phase) == 0.0f;
    toggle0 = toggle;
    // Tested only while the flag is set, so hits keeps its old values in other frames.
    if (sampling && manager.isSearchObjReady && Touching())
    {
        toggle = !toggle;
    }
    if (toggle != toggle0)
    {
        manager.isSearchObjReady = false;
    }
    else if (transform().Position().y < m_setup.topY)
    {
        manager.isSearchObjReady = true;
    }
}

} // namespace game
