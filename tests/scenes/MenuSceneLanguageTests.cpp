/*
 * Checks that the stored language code decides the menu's captions, the exit button's words and
 * the font. Captions are filled when the menu is built, so the tests store a code and build the
 * menu again, call Set_Language directly, or choose from the language panel, which does both steps
 * itself. Codes without a translation and empty translations have to leave the text as it was.
 */
#include "game/progression/menu/LanguageScript.h"
#include "scenes/MenuScene.h"

namespace
{
using game::PrefKeys;
using menu_test::MenuScene;

class MenuLanguage : public MenuScene
{
protected:
    /// A fresh profile's first visit deletes every key, so the language is written after it.
    void OpenIn(int code)
    {
        Open();
        store().SetInt(PrefKeys::k_language, code);
        // This second build is the one that reads the code written above.
        Open();
    }
    std::string Caption(const char* button) { return TextOf(Object(button)); }
};

TEST_F(MenuLanguage, EachLanguageFillsTheCaptionsAndTheExitButtonsWords)
{
    struct Case
    {
        int code;
        const char* career;
        const char* back;
    };
    const Case cases[] = {
        {0, "CAREER", "BACK"},       {1, "CARREIRA", "VOLTAR"}, {2, "CARRERA", "VOLVER"},
        {3, "CARRIERA", "INDIETRO"}, {11, "КАРЬЕРА", "НАЗАД"},
    };
    for (const Case& c : cases)
    {
        OpenIn(c.code);
        EXPECT_EQ(Caption("CareerButton"), c.career) << c.code;
        // Enters the career state directly, with no click or slide, because only the exit button's
        // change to its back word matters here.
        objects().Menu_Tournaments(true);
        EXPECT_EQ(Caption("ExitButton"), c.back) << c.code;
    }
}

TEST_F(MenuLanguage, ACodeOutsideTheTableChangesNothing)
{
    // Code 4 falls in the gap between the codes 3 and 11 used above, so the English captions must
    // stand.
    OpenIn(4);
    EXPECT_EQ(Caption("CareerButton"), "CAREER");
    EXPECT_EQ(Caption("ExitButton"), "EXIT");
}

TEST_F(MenuLanguage, AnEmptyTranslationKeepsTheAuthoredCaptionAndFont)
{
    Open();
    auto& language = Behaviour<game::LanguageScript>();
    // A text of its own lets the test choose which translations are empty, whatever the menu's
    // content holds.
    engine::GameObject& node = world().CreateGameObject("Probe");
    auto& text = node.AddComponent<engine::ui::Text>();
    text.SetText("AUTHORED");
    text.SetFace(engine::ui::FontFace::Regular);
    language.Add(game::MenuCaption{"ENGLISH", "", "ES", "", ""}, &text);
    // Code 1 selects the second field, which is empty, so neither the text nor the face may
    // change; code 2 then selects "ES" and changes both.
    store().SetInt(PrefKeys::k_language, 1);
    language.Set_Language(true);
    EXPECT_EQ(text.GetText(), "AUTHORED");
    EXPECT_EQ(text.Face(), engine::ui::FontFace::Regular);
    store().SetInt(PrefKeys::k_language, 2);
    language.Set_Language(true);
    EXPECT_EQ(text.GetText(), "ES");
    EXPECT_EQ(text.Face(), engine::ui::FontFace::Bold) << "Spanish takes the second font";
    // Going back to code 0 writes the English field and does not bring back the authored text.
    store().SetInt(PrefKeys::k_language, 0);
    language.Set_Language(true);
    EXPECT_EQ(text.GetText(), "ENGLISH") << "with no stored language the English field shows";
}

TEST_F(MenuLanguage, ChoosingALanguageStoresItAndReloadsTheMenu)
{
    Open();
    Click("LanguageButton");
    Click("Language11");
    // One frame carries out the reload, so the caption and the closed panel are those of the
    // rebuilt menu.
    Frames(1);
    EXPECT_EQ(store().GetInt(PrefKeys::k_language), 11);
    EXPECT_EQ(Caption("CareerButton"), "КАРЬЕРА");
    EXPECT_FALSE(Shown("LanguagePanel"));
}

} // namespace
