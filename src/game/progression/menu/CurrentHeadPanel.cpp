/*
 * Shows the stored head in the menu once, at wake-up. The player index and group from the prefs
 * pick an entry in one of two content lists, go to the match-setup carrier, and give the panel its
 * name text and its picture request.
 */
#include "game/progression/menu/CurrentHeadPanel.h"

#include "engine/art/ArtCache.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDatabase.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/menu/MenuRequire.h"

namespace game
{

using menu_detail::Require;

CurrentHeadPanel::CurrentHeadPanel(Setup setup) : m_setup(setup)
{
    Require(m_setup.prefs, "CurrentHeadPanel", "prefs");
    Require(m_setup.setup, "CurrentHeadPanel", "setup");
    Require(m_setup.content, "CurrentHeadPanel", "content");
    Require(m_setup.head, "CurrentHeadPanel", "head");
    Require(m_setup.name, "CurrentHeadPanel", "name");
}

void CurrentHeadPanel::Awake()
{
    const AllPrefsScript& prefs = *m_setup.prefs;
    const ContentDatabase& content = *m_setup.content;
    // The group decides which list the index counts into: with 30 entries there, 0 to 29 pass,
    // while -1 and 30 leave both carrier and panel untouched.
    const bool legend = prefs.plLg == Buffer::k_playerGroupLegend;
    const int count = static_cast<int>(legend ? content.itemList_2.size() : content.itemList.size());
    if (prefs.playerIndex < 0 || prefs.playerIndex >= count)
    {
        return; // a store that names no head: the panel stays empty
    }
    m_setup.setup->SetPlayerData(prefs.playerIndex, prefs.plLg);
    const auto index = static_cast<std::size_t>(prefs.playerIndex);
    m_setup.name->SetText(legend ? content.itemList_2[index].name : content.itemList[index].name);
    // A copy taken after SetPlayerData, so the size and facing set here do not alter the carrier's
    // own request.
    engine::art::HeadRequest picture = m_setup.setup->plSpr;
    picture.sizePx = k_headPixels;
    picture.facingRight = true;
    if (auto* cache = world().Service<engine::art::ArtCache>())
    {
        m_setup.head->SetSprite(cache->Get(picture));
    }
}

} // namespace game
