/*
 * Small behaviours for the menu scene: a snapping scroll list, object switches, removal of
 * duplicates, timed destruction, a button scale reset and a random number check. The scroll list
 * has the most state: Update finds the items, reads the pointers and scales the items, while Snap
 * moves the content towards a target over many frames. Two counters drive it, m_timer for the
 * frames after a touch and timer1 for the snap's own steps, and a touch sets both back to zero.
 */
#include "game/progression/menu/MenuWidgets.h"

#include "engine/console/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game
{

namespace
{
/// Spherical interpolation of two points seen as vectors from the origin: the direction turns and
/// the length changes in proportion to `t` (0 to 1).
engine::Vec2 Slerp(engine::Vec2 a, engine::Vec2 b, float t)
{
    // Snap passes frame time times speed, which can exceed 1 on a slow frame: 0.2 s at speed 10
    // gives 2, which becomes 1 and lands on the target.
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = std::hypot(a.x, a.y);
    const float lb = std::hypot(b.x, b.y);
    // A point at the origin has no direction to turn from, so such a pair is joined by a straight
    // line.
    if (la < 1e-6f || lb < 1e-6f)
    {
        return a + (b - a) * t;
    }
    const float aa = std::atan2(a.y, a.x);
    float delta = std::atan2(b.y, b.x) - aa;
    const float pi = 3.14159265358979f;
    // Bring the difference into -pi to pi so that the turn goes the short way: from 170 to -170
    // degrees it is -340, which becomes 20.
    while (delta > pi)
    {
        delta -= 2.0f * pi;
    }
    while (delta < -pi)
    {
        delta += 2.0f * pi;
    }
    const float angle = aa + delta * t;
    const float length = la + (lb - la) * t;
    return {std::cos(angle) * length, std::sin(angle) * length};
}
} // namespace

void ScrollScript::Update()
{
    vel = scroll ? scroll->Velocity().x : 0.0f;
    // The first frame after a reset reads just the velocity, the second also collects the items,
    // and the third and later ones do the full work. While a pointer is held the reset recurs, so
    // items are rescaled on every third frame.
    ++m_timer;
    if (m_timer < 2)
    {
        return;
    }
    m_button = world().FindGameObjectsWithTag(tag1);
    count = static_cast<int>(m_button.size());
    if (m_timer < 3)
    {
        return;
    }
    const auto* canvases = world().Service<engine::ui::CanvasSystem>();
    screenWidth = canvases ? canvases->OutputSize().x : engine::ui::k_referenceSize.x;
    const auto* input = world().Service<engine::Input>();
    if (input && !input->Pointers().empty())
    {
        // A touch or drag: snapping waits and, once it ends, starts afresh.
        m_timer = 0;
        timer1 = 0;
    }
    else
    {
        Snap();
    }
    const float scale = canvases ? canvases->Scale() : 1.0f;
    for (engine::GameObject* item : m_button)
    {
        const engine::RectF r = engine::ui::RectTransform::LayoutOf(*item).CanvasRect();
        const float x = (r.x + r.w * 0.5f) * scale;
        // With the default limits an item at the centre gets 1.0, one a tenth of the screen away
        // 0.9, and one a quarter away 0.75, raised to 0.8.
        const float s = std::max(minScale, maxScale - std::fabs(x / screenWidth - 0.5f));
        item->transform().SetLocalScale({s, s});
    }
}

void ScrollScript::Snap()
{
    if (!isToMiddle || !contPanel || std::fabs(vel) > minScrVel || m_button.empty())
    {
        return;
    }
    // Step 0 sets the target, steps 1 to 78 approach it, and later steps leave the content alone
    // until a touch clears timer1.
    const int step = timer1++;
    const engine::Vec2 position = contPanel->AnchoredPosition();
    if (step == 0)
    {
        const auto* first = m_button.front()->GetComponent<engine::ui::RectTransform>();
        const float w = first ? first->Rect().w : 0.0f;
        if (w <= 0.0f)
        {
            return;
        }
        // Rounds to the nearest whole item: with w 200 and x -330 the quotient is 1.15, k is 2 and
        // the goal is -400; with x -290 it is 0.95, so the goal is -200.
        const float k = std::ceil(-(0.5f * w + position.x) / w);
        m_goal = {-w * k, position.y};
    }
    else if (step < k_snapFrames)
    {
        // Each step starts from the current position, so the content slows as it nears the goal.
        contPanel->SetAnchoredPosition(Slerp(position, m_goal, time().DeltaTime() * toMiddleSpeed));
    }
}

void EnableOrDisable::Awake()
{
    for (auto* list : {&enabOnAwake, &disabOnStart})
    {
        for (engine::GameObject* object : *list)
        {
            if (object)
            {
                object->SetActive(true);
            }
        }
    }
    for (engine::GameObject* object : transpOnAwake)
    {
        if (!object)
        {
            continue;
        }
        if (auto* image = object->GetComponent<engine::ui::Image>())
        {
            // The object stays active and keeps its components; just the colour is cleared.
            image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        }
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
        {
            sprite->color = {0.0f, 0.0f, 0.0f, 0.0f};
        }
    }
}

void EnableOrDisable::Start()
{
    for (engine::GameObject* object : disabOnStart)
    {
        if (object)
        {
            object->SetActive(false);
        }
    }
}

void Destroyer::Awake()
{
    for (const char* tag : k_tags)
    {
        const std::vector<engine::GameObject*> found = world().FindGameObjectsWithTag(tag);
        // Index 0 is the object that is kept. The list is a local copy, so destroying objects does
        // not disturb the loop.
        for (std::size_t i = 1; i < found.size(); ++i)
        {
            world().DestroyImmediate(*found[i]);
        }
    }
}

void SelfDestruct::Start()
{
    world().Destroy(gameObject(), selfdestruct_in);
}

void GameButton::Start()
{
    transform().SetLocalScale({1.0f, 1.0f});
}

void RandomChech::Awake()
{
    if (m_console)
    {
        // The callback holds this object's address, which is why OnDestroy has to unregister the
        // page.
        m_console->RegisterTextPage(k_pageName, [this] { return text_Percents(); });
    }
}

void RandomChech::OnDestroy()
{
    if (m_console)
    {
        m_console->UnregisterTextPage(k_pageName);
    }
}

void RandomChech::Update()
{
    const float r = world().random().Value();
    // The factor 9.99 keeps a draw just below 1 in bin 9 and makes that bin slightly narrower than
    // the others; 0.1 gives 0.999 and still counts into bin 0. The clamp keeps the index inside
    // the array.
    const auto bin = static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor(r * 9.99f)), 0, 9));
    ++nums[bin];
    ++total;
}

std::vector<std::string> RandomChech::text_Percents() const
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < nums.size(); ++i)
    {
        // Before the first draw total is 0, so the share is given as 0 instead of dividing by it.
        const double share = total > 0 ? nums[i] * 100.0 / total : 0.0;
        char line[48];
        std::snprintf(line, sizeof line, "bin %zu: %.1f%%", i, share);
        lines.emplace_back(line);
    }
    return lines;
}

} // namespace game
