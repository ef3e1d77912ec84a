#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Image.h"

#include <memory>
#include <vector>

namespace engine::ui
{
class Image;
class RectTransform;
class ScrollView;
} // namespace engine::ui

namespace game
{

/// Lights the page dot of the page a horizontally paged scroll view shows. Pages are `pageWidth`
/// canvas units apart: page k sits with the content at x = -k * pageWidth.
class PointerScript final : public engine::Behaviour
{
public:
    /// Canvas units of the frame's width that are not part of a page.
    static constexpr int k_pageMargin = 20;

    /// The page width from the frame's width.
    void Awake() override;
    /// Lights the dot of the page nearest to the content's position.
    void Update() override;

    /// The page whose dot is lit: the nearest page, within the dots there are.
    int CheckPoints();
    /// Shows page `point` and stops the scroll view's gliding.
    void SetPoint(int point);

    engine::ui::ScrollView* scrRect = nullptr;
    engine::ui::RectTransform* contentPanel = nullptr;
    engine::ui::RectTransform* scrRectTr = nullptr;
    std::vector<engine::ui::Image*> pointImage;
    std::shared_ptr<const engine::Image> pointSprite;
    std::shared_ptr<const engine::Image> defaultSprite;
    /// Canvas units, whole.
    int pageWidth = 0;
};

} // namespace game
