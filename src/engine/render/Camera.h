#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine
{

class Renderer;
class World;

/// An orthographic camera: it looks at its Transform's world position, turned by the
/// Transform's world z rotation, and shows `OrthographicSize()` world units above and below the
/// centre of the output. World y points up, screen y down; screen coordinates are output pixels
/// from the top-left. The renderer draws through the enabled camera created first.
class Camera : public Behaviour
{
public:
    static constexpr float k_defaultOrthographicSize = 5.0f;

    /// What the output shows behind the world; the renderer clears with it.
    Color backgroundColor = Color::Hex(0x2e8b3e);

    /// Half the visible height in world units (metres).
    float OrthographicSize() const { return m_orthographicSize; }
    /// Values that are not positive are refused with a warning.
    void SetOrthographicSize(float halfHeight);

    /// Output size in pixels the camera maps to; the renderer sets it before drawing.
    Vec2 OutputSize() const { return m_outputSize; }
    /// Sizes below one pixel are refused with a warning.
    void SetOutputSize(Vec2 pixels);
    /// Output width / height.
    float Aspect() const { return m_outputSize.x / m_outputSize.y; }
    /// Output pixels per world unit.
    float PixelsPerUnit() const { return m_outputSize.y / (2.0f * m_orthographicSize); }
    /// Half the visible width in world units.
    float HalfWidth() const { return m_orthographicSize * Aspect(); }

    /// World point (metres) to output pixels, and back.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Clockwise on-screen angle (what RenderContext::DrawTexture takes) of something turned by
    /// `worldDegrees` counter-clockwise in the world.
    float ScreenDegrees(float worldDegrees) const;

    /// The enabled camera the World's renderer draws through, or null (also without a renderer).
    static Camera* Main(const World& world);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Renderer;
    Renderer* m_renderer = nullptr;
    float m_orthographicSize = k_defaultOrthographicSize;
    Vec2 m_outputSize{1280.0f, 720.0f};
};

} // namespace engine
