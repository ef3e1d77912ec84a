/*
 * Maps points and angles between the y-up world and y-down output pixels, and keeps an enabled
 * camera registered with the World's renderer. Both setters keep the old value when they refuse a
 * new one, so zero and negative sizes never reach the divisions in the mappings. Registering sets
 * m_renderer, which disabling reads back.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine
{

void Camera::SetOrthographicSize(float halfHeight)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(halfHeight > 0.0f))
    {
        Logger::Default().Write(LogSeverity::Warning, "Camera on '" + gameObject().Name() +
                                                          "': orthographic size must be positive, got " +
                                                          std::to_string(halfHeight) + "; keeping " +
                                                          std::to_string(m_orthographicSize));
        return;
    }
    m_orthographicSize = halfHeight;
}

void Camera::SetOutputSize(Vec2 pixels)
{
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f))
    {
        Logger::Default().Write(LogSeverity::Warning,
                                "Camera: output size must be at least 1x1 pixels, got " +
                                    std::to_string(pixels.x) + "x" + std::to_string(pixels.y));
        return;
    }
    m_outputSize = pixels;
}

Vec2 Camera::WorldToScreen(Vec2 world) const
{
    const Transform& t = transform();
    // With the default size 5 and a 1280x720 output, one unit is 720 / 10 = 72 pixels, so (1, 2)
    // seen by an unturned camera at the origin lands on (712, 216).
    Vec2 view = Rotate(world - t.Position(), -t.Rotation());
    float ppu = PixelsPerUnit();
    return {m_outputSize.x * 0.5f + view.x * ppu, m_outputSize.y * 0.5f - view.y * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const
{
    const Transform& t = transform();
    float ppu = PixelsPerUnit();
    // Undoes WorldToScreen step by step in reverse: pixels to view units first, then the turn,
    // then the position.
    Vec2 view{(screen.x - m_outputSize.x * 0.5f) / ppu, (m_outputSize.y * 0.5f - screen.y) / ppu};
    return Rotate(view, t.Rotation()) + t.Position();
}

float Camera::ScreenDegrees(float worldDegrees) const
{
    // Counter-clockwise in a y-up world reads as counter-clockwise on screen too, which is a
    // negative clockwise angle; the camera's own turn is taken off first.
    return -(worldDegrees - transform().Rotation());
}

Camera* Camera::Main(const World& world)
{
    Renderer* renderer = world.Service<Renderer>();
    return renderer ? renderer->MainCamera() : nullptr;
}

void Camera::OnEnable()
{
    Renderer* renderer = world().Service<Renderer>();
    if (!renderer)
    {
        Logger::Default().Write(LogSeverity::Warning,
                                "Camera on '" + gameObject().Name() +
                                    "' draws nothing: the World has no Renderer service "
                                    "(call world.SetService<Renderer>(&renderer) before creating it)");
        return;
    }
    renderer->Register(*this);
}

void Camera::OnDisable()
{
    // Null when enabling found no renderer or the renderer was destroyed first.
    if (m_renderer)
    {
        m_renderer->Unregister(*this);
    }
}

} // namespace engine
