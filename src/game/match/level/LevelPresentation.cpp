#include "game/match/level/LevelPresentation.h"

#include "engine/app/ArtTextures.h"
#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/match/Scripts.h"
#include "game/match/level/LevelPitch.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"

#include <algorithm>

namespace game
{

namespace
{
namespace art = engine::art;

// Pixels of the painted faces on the pitch and beside the scoreboard, and of the boots.
constexpr int k_facePx = 256;
constexpr int k_iconPx = 128;
constexpr int k_bootPx = 128;
constexpr int k_glyphPx = 128;

void SetPicture(engine::World& world, engine::SpriteRenderer* renderer, const art::ArtRequest& request)
{
    if (renderer)
    {
        renderer->SetTexture(engine::UploadArt(world, request));
    }
}

void SetIcon(engine::World& world, engine::ui::Image* image, const art::ArtRequest& request)
{
    auto* cache = world.Service<art::ArtCache>();
    if (image && cache)
    {
        image->SetSprite(cache->Get(request));
    }
}

art::HeadRequest Sized(art::HeadRequest request, int px)
{
    request.sizePx = px;
    return request;
}

art::BootRequest Sized(art::BootRequest request, int px)
{
    request.sizePx = px;
    return request;
}
} // namespace

void LevelPresentation::Awake()
{
    DressOpponents();
    DressControls();
    DressStadium();
}

void LevelPresentation::DressOpponents()
{
    const auto* hub = world().FindObjectOfType<Scripts>(true);
    const Buffer* setup = hub ? hub->buf : nullptr;
    if (!setup)
    {
        return;
    }
    const art::HeadRequest faces[2] = {setup->enSpr, setup->enSpr_1};
    const art::BootRequest boots[2] = {setup->enBoot, setup->enBoot_1};
    for (int num = 0; num < 2; ++num)
    {
        Opponent& o = opponents[static_cast<std::size_t>(num)];
        const bool plays = num == 0 || setup->is2Enemies;
        if (o.head)
        {
            o.head->SetActive(plays);
        }
        if (o.icon)
        {
            o.icon->gameObject().SetActive(plays);
        }
        if (!plays)
        {
            continue;
        }
        SetPicture(world(), o.face, Sized(faces[num], k_facePx));
        SetPicture(world(), o.boot, Sized(boots[num], k_bootPx));
        SetIcon(world(), o.icon, Sized(faces[num], k_iconPx));
    }
    SetIcon(world(), playerIcon, Sized(setup->plSpr, k_iconPx));
}

void LevelPresentation::DressControls()
{
    const auto* hub = world().FindObjectOfType<Scripts>(true);
    const AllPrefsScript* prefs = hub ? hub->alPrScr : nullptr;
    const engine::PreferenceStore* store = world().Service<engine::PreferenceStore>();
    if (prefs)
    {
        // Layout 2 swaps the actions: kick on the left, jump on the right.
        const bool swapped = prefs->controls == 2;
        SetIcon(world(), leftActionIcon,
                art::IconRequest{swapped ? art::IconKind::Kick : art::IconKind::Jump, k_glyphPx});
        SetIcon(world(), rightActionIcon,
                art::IconRequest{swapped ? art::IconKind::Jump : art::IconKind::Kick, k_glyphPx});
    }
    if (overHeadButton)
    {
        overHeadButton->SetActive(store && store->GetInt(PrefKeys::k_bicycleKick) != 0);
    }
    const float opacity =
        store ? std::clamp(store->GetFloat(PrefKeys::k_buttonsCapacity, k_defaultControlsOpacity), 0.0f, 1.0f)
              : k_defaultControlsOpacity;
    for (engine::ui::Image* image : controlImages)
    {
        if (image)
        {
            image->SetAlpha(opacity);
        }
    }
}

void LevelPresentation::DressStadium()
{
    const auto* hub = world().FindObjectOfType<Scripts>(true);
    const AllPrefsScript* prefs = hub ? hub->alPrScr : nullptr;
    const int stadium = std::clamp(prefs ? prefs->stadium : 0, 0, art::k_stadiumPresetCount - 1);
    SetPicture(world(), backdrop,
               art::StadiumRequest{art::StadiumLookPreset(stadium), k_backdropWidthPx, k_backdropHeightPx});
}

} // namespace game
