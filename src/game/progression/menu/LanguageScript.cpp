/*
 * Holds a table of captions in five languages and writes one column of it into UI texts or plain
 * strings. Add fills the table, and waking applies the stored language to what it holds by then. A
 * later change of language is only stored; the menu is then reloaded and the new scene's wake-up
 * applies it.
 */
#include "game/progression/menu/LanguageScript.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/MenuRequire.h"

namespace game
{

LanguageScript::LanguageScript(Setup setup) : m_setup(std::move(setup))
{
    menu_detail::Require(m_setup.store, "LanguageScript", "store");
    if (!m_setup.reloadMenu)
    {
        throw std::invalid_argument("LanguageScript: Setup::reloadMenu is missing; pass the menu's reload");
    }
}

void LanguageScript::Add(const MenuCaption& caption, engine::ui::Text* text, std::string* target)
{
    // The order must match the fields of StaticTextList_1. Text and target are kept as bare
    // pointers, so both must outlive this table's use.
    staticTextL_1.push_back(
        {caption.english, caption.portugal, caption.spanish, caption.italian, caption.russian, text, target});
}

void LanguageScript::Set_Language(bool onAwake)
{
    if (!onAwake)
    {
        m_setup.reloadMenu();
        return;
    }
    const int code = m_setup.store->GetInt(PrefKeys::k_language);
    for (const StaticTextList_1& entry : staticTextL_1)
    {
        const std::string* field = nullptr;
        switch (code)
        {
        case 0:
            field = &entry.english;
            break;
        case 1:
            field = &entry.portugal;
            break;
        case 2:
            field = &entry.spanish;
            break;
        case 3:
            field = &entry.italian;
            break;
        case 11:
            field = &entry.russian;
            break;
        default:
            return; // a code outside the table changes nothing
        }
        // An untranslated caption keeps its authored text rather than turning blank.
        if (field->empty() || (!entry.text && !entry.target))
        {
            continue;
        }
        if (entry.text)
        {
            entry.text->SetText(*field);
            // English and Russian keep the face the text was authored with.
            if (code >= 1 && code <= 3)
            {
                entry.text->SetFace(m_setup.font_Second);
            }
        }
        if (entry.target)
        {
            *entry.target = *field;
        }
    }
}

void LanguageScript::Choose(int code)
{
    // Store first: the reloaded menu reads the code back from there.
    m_setup.store->SetInt(PrefKeys::k_language, code);
    Set_Language(false);
}

} // namespace game
