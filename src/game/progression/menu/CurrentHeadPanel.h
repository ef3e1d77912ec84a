#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui
{
class Image;
class Text;
} // namespace engine::ui

namespace game
{

class AllPrefsScript;
class Buffer;
struct ContentDatabase;

/// The main menu's current-head panel: the chosen head, painted, and its name. It also sets the
/// match-setup carrier's human side from the store's choice, as the menu does before any match.
class CurrentHeadPanel final : public engine::Behaviour
{
public:
    /// Pixels of the painted head.
    static constexpr int k_headPixels = 256;

    struct Setup
    {
        AllPrefsScript* prefs = nullptr;
        Buffer* setup = nullptr;
        const ContentDatabase* content = nullptr;
        engine::ui::Image* head = nullptr;
        engine::ui::Text* name = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit CurrentHeadPanel(Setup setup);
    void Awake() override;

private:
    Setup m_setup;
};

} // namespace game
