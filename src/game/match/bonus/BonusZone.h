#pragma once

#include "engine/core/Behaviour.h"

namespace game
{

/// Marks a keep-off zone of the pickups (a trigger on a keep-off layer); no logic of its own.
class BonusZone final : public engine::Behaviour
{
};

} // namespace game
