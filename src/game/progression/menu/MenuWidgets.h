#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace engine
{
class DebugConsole;
class GameObject;
namespace ui
{
class RectTransform;
class ScrollView;
} // namespace ui
} // namespace engine

namespace game
{

/// A horizontal scroll view that snaps its content to the nearest whole item once it slows down,
/// and scales the items so that the one at the screen's centre is the largest. Snapping runs for
/// k_snapFrames frames after the content comes to rest and starts again after every touch or drag.
class ScrollScript final : public engine::Behaviour
{
public:
    /// Frames of the snap's approach (the first computes the target).
    static constexpr int k_snapFrames = 79;

    bool isToMiddle = true;
    float maxScale = 1.0f;
    float minScale = 0.8f;
    std::string tag1;
    int count = 0;
    engine::ui::RectTransform* contPanel = nullptr;
    engine::ui::ScrollView* scroll = nullptr;
    float toMiddleSpeed = 10.0f;
    float minScrVel = 50.0f;
    float screenWidth = 0.0f;
    int timer1 = 0;
    float vel = 0.0f;

    void Update() override;

    engine::Vec2 Goal() const { return m_goal; }

private:
    void Snap();

    std::vector<engine::GameObject*> m_button;
    int m_timer = 0;
    engine::Vec2 m_goal;
};

/// Object switches at creation: `enabOnAwake` and `disabOnStart` shown, `transpOnAwake` made fully
/// transparent; at the first frame `disabOnStart` hidden again (they ran their own creation).
class EnableOrDisable final : public engine::Behaviour
{
public:
    std::vector<engine::GameObject*> enabOnAwake;
    std::vector<engine::GameObject*> disabOnStart;
    std::vector<engine::GameObject*> transpOnAwake;

    void Awake() override;
    void Start() override;
};

/// At creation keeps only the first object of each of k_tags, destroying the others at once.
class Destroyer final : public engine::Behaviour
{
public:
    static constexpr const char* k_tags[] = {"AllLevelScript", "MenuProfileMaterials"};
    void Awake() override;
};

/// Destroys its object `selfdestruct_in` seconds after its first frame.
class SelfDestruct final : public engine::Behaviour
{
public:
    float selfdestruct_in = 4.0f;
    void Start() override;
};

/// A button template that comes out at scale 1 at its first frame (the roster's, the career's and
/// the games' buttons are built from it).
class GameButton final : public engine::Behaviour
{
public:
    void Start() override;
};
using CareerSampleButton = GameButton;

/// A developer's check of the engine's random generator: every frame one draw in [0, 1) counts
/// into one of ten bins; a debug-console page ("Random check") shows each bin's share with one
/// decimal.
class RandomChech final : public engine::Behaviour
{
public:
    static constexpr const char* k_pageName = "Random check";

    explicit RandomChech(engine::DebugConsole* console) : m_console(console) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The ten lines the page shows: "bin 0: 10.3%".
    std::vector<std::string> text_Percents() const;

    std::array<int, 10> nums{};
    int total = 0;

private:
    engine::DebugConsole* m_console;
};

} // namespace game
