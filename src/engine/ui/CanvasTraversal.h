#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace engine::ui
{

/// Visits the active objects of a canvas in drawing order (parents before children, siblings in
/// order) with their layout and the clip rectangle (canvas units) that applies to them; child
/// canvases are skipped (they draw themselves). `visit(GameObject&, const RectLayout&, const
/// std::optional<RectF>&)`. Walks a copy of each child list, so visits may re-parent.
template <class F>
void WalkCanvasTree(GameObject& object, const RectLayout& parent, std::optional<RectF> clip, bool root,
                    F& visit)
{
    if (!object.IsAlive() || !object.ActiveInHierarchy() || (!root && object.GetComponent<Canvas>()))
    {
        return;
    }
    RectLayout layout = parent;
    if (!root)
    {
        if (const RectTransform* rect = object.GetComponent<RectTransform>())
        {
            layout = rect->Layout(parent);
        }
    }
    visit(object, layout, clip);
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled())
    {
        const RectF own = layout.CanvasRect();
        clip = clip ? Intersect(*clip, own) : own;
    }
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children)
    {
        WalkCanvasTree(child->gameObject(), layout, clip, false, visit);
    }
}

} // namespace engine::ui
