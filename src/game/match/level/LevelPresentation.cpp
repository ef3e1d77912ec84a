/*
 * Fills the scoreboard's head pictures a single time, in Awake, from the head requests the carrier
 * holds. The carrier must therefore be set and filled before Awake runs, since later changes to it
 * are not picked up.
 */
#include "game/match/level/LevelPresentation.h"

#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/match/Scripts.h"
#include "game/match/setup/Buffer.h"

namespace game
{

namespace
{
namespace art = engine::art;

// Pixels of the painted heads beside the scoreboard.
constexpr int k_iconPx = 128;

void SetIcon(engine::World& world, engine::ui::Image* image, art::HeadRequest request)
{
    auto* cache = world.Service<art::ArtCache>();
    if (image && cache)
    {
        // The request is this function's own copy, so forcing the size leaves the set-up's request
        // unchanged.
        request.sizePx = k_iconPx;
        image->SetSprite(cache->Get(request));
    }
}
} // namespace

void LevelPresentation::Awake()
{
    const Buffer* setup = carrier;
    if (!setup)
    {
        return;
    }
    // Read with the same index as enemyIcons, so the two arrays must keep equal lengths.
    const art::HeadRequest faces[2] = {setup->enSpr, setup->enSpr_1};
    for (std::size_t num = 0; num < enemyIcons.size(); ++num)
    {
        engine::ui::Image* icon = enemyIcons[num];
        const bool plays = num == 0 || setup->is2Enemies;
        if (icon)
        {
            icon->gameObject().SetActive(plays);
        }
        // An unused second icon is hidden above and gets no picture painted.
        if (plays)
        {
            SetIcon(world(), icon, faces[num]);
        }
    }
    SetIcon(world(), playerIcon, setup->plSpr);
}

} // namespace game
