/*
 * Resolves which shop ball is in play from the stored preferences and maps ball numbers to looks,
 * falling back to ball 0 or the normal look for numbers out of range.
 */
#include "game/progression/shop/PickedBall.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/content/UpgradesContent.h"
#include "game/progression/PrefKeys.h"

#include <array>

namespace game
{

namespace
{
constexpr std::array<engine::art::BallKind, UpgradesContent::k_ballCount> k_looks{
    engine::art::BallKind::Normal, engine::art::BallKind::Golden, engine::art::BallKind::Night};
}

int PickedBall::Read(const engine::PreferenceStore& store)
{
    const int ball = store.GetInt(k_key);
    // Ball 0 returns here without an ownership lookup, so it is available even when no flag is
    // stored for it.
    if (ball <= 0 || ball >= UpgradesContent::k_ballCount)
    {
        return 0;
    }
    return store.GetInt(PrefKeys::UpgradeBall(ball)) == 1 ? ball : 0;
}

engine::art::BallKind PickedBall::Look(int ball)
{
    if (ball < 0 || ball >= UpgradesContent::k_ballCount)
    {
        return engine::art::BallKind::Normal;
    }
    return k_looks[static_cast<std::size_t>(ball)];
}

} // namespace game
