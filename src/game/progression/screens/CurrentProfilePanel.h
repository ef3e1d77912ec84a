#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/progression/roster/ProfileManager.h"

#include <array>

namespace engine
{
class GameObject;
class Scene;
namespace ui
{
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class AllPrefsScript;
struct ContentDatabase;

/// The current head in the main menu: its picture, its boot and three skill bars. Redraws in the
/// frame after `isChange` is raised (by the roster when the current head changes).
class CurrentProfilePanel final : public engine::Behaviour, public ICurrentHeadView
{
public:
    /// Canvas units of bar height per skill percent (skill 100 gives a bar 150 units high).
    static constexpr float k_barUnitsPerPercent = 1.5f;
    static constexpr int k_headPx = 192;
    static constexpr int k_bootPx = 96;

    struct Setup
    {
        /// Not owned; each must outlive the panel. All are required.
        const ContentDatabase* content = nullptr;
        AllPrefsScript* prefs = nullptr;
        engine::ui::Image* playerImage = nullptr;
        engine::ui::Image* legIm = nullptr;
        engine::ui::Image* im_Speed = nullptr;
        engine::ui::Image* im_Kick = nullptr;
        engine::ui::Image* im_Jump = nullptr;
        engine::ui::Text* nameText = nullptr; ///< optional: the head's name
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit CurrentProfilePanel(Setup setup);

    /// The roster whose previewed age group the panel shows; must be set before the first frame.
    void Connect(const ProfileManager& roster) { m_roster = &roster; }

    /// Throws std::logic_error when no roster was connected.
    void Start() override;
    void Update() override;
    void MarkChanged() override { isChange = true; }

    bool isChange = false;

private:
    void Redraw();

    Setup m_setup;
    const ProfileManager* m_roster = nullptr;
    int ind = -1;
    int cntrInd = -1;
};

/// The panel's widgets under `parent` (a 340 x 330 box fits it: the head, the boot beside it, the
/// three bars with their captions below) and the panel behaviour on `parent`.
CurrentProfilePanel& BuildCurrentProfilePanel(engine::Scene& scene, engine::GameObject& parent,
                                              const ContentDatabase& content, AllPrefsScript& prefs);

} // namespace game
