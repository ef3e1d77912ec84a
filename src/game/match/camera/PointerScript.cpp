/*
 * Keeps a row of page dots in step with a scrolled panel. Awake measures the page width once from
 * the frame, and both directions of the conversion rest on it: CheckPoints turns the content's
 * position into a page, SetPoint turns a page into a position. SetPoint leaves the dots alone; the
 * next update lights the right one.
 */
#include "game/match/camera/PointerScript.h"

#include "engine/core/GameObject.h"
#include "engine/log/Logger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace game
{

void PointerScript::Awake()
{
    if (!scrRectTr)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning, "PointerScript",
                                        "PointerScript on \"" + gameObject().Name() +
                                            "\" has no frame (scrRectTr): the page dots stay as they are");
        return;
    }
    // The fraction is cut before the margin comes off: a frame 820.7 wide gives 820 - 20 = 800. A
    // frame of 20 or less gives no positive width, which CheckPoints answers with -1.
    pageWidth = static_cast<int>(scrRectTr->Rect().w) - k_pageMargin;
}

void PointerScript::Update()
{
    CheckPoints();
}

int PointerScript::CheckPoints()
{
    if (!contentPanel || pageWidth <= 0 || pointImage.empty())
    {
        return -1;
    }
    // Rounded to the nearest page, so that the content resting at a page lights that page's dot.
    const float pages = 0.5f - contentPanel->AnchoredPosition().x / static_cast<float>(pageWidth);
    const int last = static_cast<int>(pointImage.size()) - 1;
    // With pages 800 wide, x = -1200 gives 0.5 + 1.5 = 2, page 2, while x = -1190 gives 1.98, cut
    // to page 1. The clamp holds overscroll at the first or last dot and needs the non-empty list
    // checked above.
    const int page = std::clamp(static_cast<int>(pages), 0, last);
    for (int i = 0; i <= last; ++i)
    {
        engine::ui::Image* dot = pointImage[static_cast<std::size_t>(i)];
        const std::shared_ptr<const engine::Image>& wanted = i == page ? pointSprite : defaultSprite;
        // A null entry still counts as a page, so the other dots keep their index.
        if (dot && dot->Sprite() != wanted)
        {
            dot->SetSprite(wanted);
        }
    }
    return page;
}

void PointerScript::SetPoint(int point)
{
    if (contentPanel)
    {
        const engine::Vec2 at = contentPanel->AnchoredPosition();
        contentPanel->SetAnchoredPosition({-static_cast<float>(point) * static_cast<float>(pageWidth), at.y});
    }
    if (scrRect)
    {
        // Leftover scroll speed would carry the content off the page just set.
        scrRect->StopMovement();
    }
}

} // namespace game
