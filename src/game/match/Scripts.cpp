#include "game/match/Scripts.h"

#include "engine/core/World.h"
#include "game/progression/AllPrefsScript.h"

namespace game
{

namespace
{
template <class T> void Fill(engine::World& world, T*& field)
{
    if (!field)
    {
        field = world.FindObjectOfType<T>(true);
    }
}
} // namespace

void Scripts::Collect()
{
    engine::World& w = world();
    Fill(w, alPrScr);
    // Each Part adds the look-ups of its behaviours below, one line each.
}

} // namespace game
