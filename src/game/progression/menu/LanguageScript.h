#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/TextRasteriser.h"
#include "game/content/MenuContent.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class PreferenceStore;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

/// Fills the scene's fixed captions in the stored language ("Language": 0 English, 1 Portuguese,
/// 2 Spanish, 3 Italian, 11 Russian; any other code leaves every caption as authored).
class LanguageScript final : public engine::Behaviour
{
public:
    /// Before the behaviours that copy captions (the exit button's two words).
    static constexpr int k_executionOrder = -100;

    /// A caption and what shows it: a UI text or a string a behaviour uses later.
    struct StaticTextList_1
    {
        std::string english;
        std::string portugal;
        std::string spanish;
        std::string italian;
        std::string russian;
        engine::ui::Text* text = nullptr;
        std::string* target = nullptr;
    };

    struct Setup
    {
        engine::PreferenceStore* store = nullptr;
        /// The face for Portuguese, Spanish and Italian.
        engine::ui::FontFace font_Second = engine::ui::FontFace::Bold;
        /// Reloads the menu scene (Set_Language(false)).
        std::function<void()> reloadMenu;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit LanguageScript(Setup setup);

    int ExecutionOrder() const override { return k_executionOrder; }
    void Awake() override { Set_Language(true); }

    /// Adds a caption shown by `text` (or copied to `target`).
    void Add(const MenuCaption& caption, engine::ui::Text* text, std::string* target = nullptr);
    /// With true applies the stored language; with false reloads the menu, whose creation applies it.
    void Set_Language(bool onAwake);
    /// Stores `code` as the language and reloads the menu.
    void Choose(int code);

    std::vector<StaticTextList_1> staticTextL_1;

private:
    Setup m_setup;
};

} // namespace game
