#pragma once

#include "engine/core/Behaviour.h"

namespace game
{

class Objects_Level;

/// Fades the level's touch buttons (Objects_Level::im_ContrButtons) out as soon as the player uses
/// keys or a controller, and back in at the next touch or mouse use, so that on the desktop they do
/// not cover the grass the heads play on. Runs on unscaled time: it fades during a pause too. At
/// full view it leaves the buttons' alpha to the opacity setting; in between it shows that opacity
/// times the fade.
class TouchControlsFade final : public engine::Behaviour
{
public:
    /// Seconds of a full fade either way.
    static constexpr float k_fadeSeconds = 0.3f;

    void Update() override;

    /// 1 fully shown, 0 hidden.
    float Shown() const { return m_shown; }

    /// Whose buttons and opacity; set by the builder.
    Objects_Level* level = nullptr;

private:
    float m_shown = 1.0f;
    bool m_warned = false;
};

} // namespace game
