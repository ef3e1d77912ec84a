/*
 * Loads the menu's look and words into content.menu, checking ranges and shapes while it reads and
 * reporting a bad value through the reader at the node it came from. Some checks lean on what was
 * read earlier: both spacings are bounded by sizes read before them, and each language is compared
 * with those already accepted.
 */
#include "game/content/MenuContent.h"

#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"
#include "game/content/ContentReader.h"

#include <algorithm>
#include <iterator>

namespace game::content_detail
{

void ReadMenu(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"storePage", "reviewAfterMatches", "musicVolume", "clickVolume", "colours",
                                   "layout", "languages", "captions"});
    MenuContent& menu = content.menu;
    menu.storePage = reader.Text(root, "storePage");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    if (menu.storePage.rfind("https://", 0) != 0)
    {
        reader.Fail(reader.Field(root, "storePage"), "the store page must be an https:// address");
    }
    menu.reviewAfterMatches = reader.IntegerIn(reader.Field(root, "reviewAfterMatches"), 0, 100000);
    menu.musicVolume = reader.NumberIn(reader.Field(root, "musicVolume"), 0.0f, 1.0f);
    menu.clickVolume = reader.NumberIn(reader.Field(root, "clickVolume"), 0.0f, 1.0f);

    const Node colours = reader.ObjectField(
        root, "colours", {"career", "random", "heads", "upgrades", "small", "exit", "backdrop"});
    menu.col_Career = reader.Colour(colours, "career");
    menu.col_Random = reader.Colour(colours, "random");
    menu.col_Heads = reader.Colour(colours, "heads");
    menu.col_Upgrades = reader.Colour(colours, "upgrades");
    menu.col_Small = reader.Colour(colours, "small");
    menu.col_Exit = reader.Colour(colours, "exit");
    menu.col_Backdrop = reader.Colour(colours, "backdrop");

    const Node layout = reader.ObjectField(root, "layout",
                                           {"mainButton", "mainColumnX", "mainFirstY", "mainSpacing",
                                            "smallButton", "cupCard", "cupSpacing", "dialog"});
    const auto size = [&](std::string_view key, float low, float high)
    {
        const Node node = reader.Field(layout, key);
        const engine::Vec2 v = reader.Vector2(node);
        if (v.x < low || v.y < low || v.x > high || v.y > high)
        {
            reader.Fail(node, "each side must be from " + std::to_string(static_cast<int>(low)) + " to " +
                                  std::to_string(static_cast<int>(high)) + " canvas units");
        }
        return v;
    };
    MenuLayout& l = menu.layout;
    l.mainButton = size("mainButton", 64.0f, 700.0f);
    // Measured from the right edge, so -200 puts the column's centre at x 1080 of 1280, and the
    // limit of -640 is the middle of the canvas.
    l.mainColumnX = reader.NumberIn(reader.Field(layout, "mainColumnX"), -640.0f, 0.0f);
    l.mainFirstY = reader.NumberIn(reader.Field(layout, "mainFirstY"), 0.0f, 720.0f);
    // Needs mainButton already read: a spacing below the button's height would make neighbours
    // overlap. With a height of 90 the bounds are 90 and 300.
    l.mainSpacing = reader.NumberIn(reader.Field(layout, "mainSpacing"), l.mainButton.y, 300.0f);
    l.smallButton = size("smallButton", 64.0f, 400.0f);
    l.cupCard = size("cupCard", 64.0f, 400.0f);
    // The upper limit works out at 256 units, a fifth of the canvas width. As the card's width is
    // the lower limit, a card can in effect be at most 256 wide.
    l.cupSpacing = reader.NumberIn(reader.Field(layout, "cupSpacing"), l.cupCard.x, 1280.0f / 5.0f);
    l.dialog = size("dialog", 200.0f, 1200.0f);

    for (const Node& entry : reader.Array(reader.Field(root, "languages")))
    {
        reader.Object(entry, {"code", "name"});
        LanguageChoice choice{reader.Integer(entry, "code"), reader.Text(entry, "name")};
        // The message below spells the codes out, so it has to change together with k_codes.
        if (std::find(std::begin(MenuContent::k_codes), std::end(MenuContent::k_codes), choice.code) ==
            std::end(MenuContent::k_codes))
        {
            reader.Fail(reader.Field(entry, "code"), "a language code is 0, 1, 2, 3 or 11");
        }
        // The entry joins the list only after this loop, so it is never compared with itself.
        // Appending keeps the file's order, which is the order the chooser shows.
        for (const LanguageChoice& other : menu.languages)
        {
            if (other.code == choice.code)
            {
                reader.Fail(reader.Field(entry, "code"),
                            "language " + std::to_string(choice.code) + " is listed twice");
            }
        }
        menu.languages.push_back(std::move(choice));
    }
    if (menu.languages.empty())
    {
        reader.Fail(reader.Field(root, "languages"), "at least one language is needed");
    }

    const Node captions = reader.Field(root, "captions");
    if (!captions.value->is_object())
    {
        reader.Fail(captions, "must be an object of caption id to its translations");
    }
    for (const auto& [id, value] : captions.value->items())
    {
        // A key with a leading underscore, such as "_note", is passed over before its value is
        // looked at, so that value may have any shape.
        if (!id.empty() && id[0] == '_')
        {
            continue;
        }
        const Node entry{&value, ChildPath(captions.path, id)};
        reader.Object(entry, {"english", "portugal", "spanish", "italian", "russian"});
        // Filled by position: the five texts must stay in the order of MenuCaption's fields, since
        // swapping two strings would still compile.
        MenuCaption caption{reader.Text(entry, "english"), reader.String(reader.Field(entry, "portugal")),
                            reader.String(reader.Field(entry, "spanish")),
                            reader.String(reader.Field(entry, "italian")),
                            reader.String(reader.Field(entry, "russian"))};
        menu.captions.emplace(id, std::move(caption));
    }
}

} // namespace game::content_detail
