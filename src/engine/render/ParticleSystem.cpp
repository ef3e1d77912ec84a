/*
 * Keeps a list of live particles that is aged, moved, refilled and drawn as textured quads. Each
 * update runs Simulate, which drops the dead before it emits, so freed places can be used in the
 * same step. Continuous emission and bursts both go through Emit, which enforces the particle
 * limit.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void ParticleSystem::Awake()
{
    m_playing = playOnAwake;
}

void ParticleSystem::Stop(bool clear)
{
    m_playing = false;
    // Drops the owed fraction, so a later Play() starts from zero.
    m_emitDebt = 0.0;
    if (clear)
    {
        m_particles.clear();
    }
}

void ParticleSystem::Emit(int count)
{
    Random& random = world().random();
    const Transform& t = transform();
    // The limit may have been lowered below the live count; room is then 0, not negative.
    const int room = std::max(0, maxParticles - static_cast<int>(m_particles.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; ++i)
    {
        // The random values are all drawn before the lifetime test, so a discarded particle uses
        // up as much of the generator's sequence as a kept one.
        Particle p;
        p.lifetime = random.Range(lifetime.min, lifetime.max);
        p.velocity = {random.Range(startVelocityMin.x, startVelocityMax.x),
                      random.Range(startVelocityMin.y, startVelocityMax.y)};
        p.size = random.Range(startSize.min, startSize.max);
        Vec2 offset{random.Range(-shapeHalfExtents.x, shapeHalfExtents.x),
                    random.Range(-shapeHalfExtents.y, shapeHalfExtents.y)};
        p.position = simulationSpace == SimulationSpace::World ? t.Position() + offset : offset;
        // Keeps lifetime above zero in the list, which Draw relies on when it divides age by it.
        if (p.lifetime > 0.0f)
        {
            m_particles.push_back(p);
            ++m_emitted;
        }
    }
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f)
    {
        return;
    }
    for (Particle& p : m_particles)
    {
        // Velocity changes before position: from rest with gravity -10 and a 0.1 s step, velocity
        // becomes -1 and the particle moves -0.1.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.age += seconds;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_playing)
    {
        // At 10 per second and 0.25 s steps the debt is 2.5, so 2 are emitted and 0.5 is carried;
        // the next step reaches 3.0 and emits 3.
        m_emitDebt += static_cast<double>(emissionRate) * std::max(0.0f, intensity) * seconds;
        const double whole = std::floor(m_emitDebt);
        m_emitDebt -= whole;
        // Capped as a double before the cast, so a huge count cannot overflow int. What does not
        // fit is not owed later.
        Emit(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
    }
}

void ParticleSystem::Update()
{
    Simulate(time().DeltaTime());
}

Vec2 ParticleSystem::WorldPosition(const Particle& particle) const
{
    return simulationSpace == SimulationSpace::World ? particle.position
                                                     : transform().TransformPoint(particle.position);
}

void ParticleSystem::Draw(RenderContext& context, const Camera& camera)
{
    if (m_particles.empty())
    {
        return;
    }
    TextureHandle dot = texture;
    if (!dot && renderer())
    {
        dot = renderer()->SoftDotTexture();
    }
    if (!dot)
    {
        if (!m_warnedNoTexture)
        {
            m_warnedNoTexture = true;
            Logger::Default().Write(LogSeverity::Warning, "ParticleSystem on '" + gameObject().Name() +
                                                              "': no texture to draw particles with");
        }
        return;
    }
    const float ppu = camera.PixelsPerUnit();
    const Vec2 out = camera.OutputSize();
    for (const Particle& p : m_particles)
    {
        const Color color = Color::Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
        if (color.a <= 0.0f)
        {
            continue;
        }
        const Vec2 centre = camera.WorldToScreen(WorldPosition(p));
        const float width = p.size * ppu;
        float length = width;
        float degrees = 0.0f;
        if (velocityStretch > 0.0f)
        {
            Vec2 v = simulationSpace == SimulationSpace::World ? p.velocity
                                                               : Rotate(p.velocity, transform().Rotation());
            float speed = v.Length();
            // Size 0.1, speed 4, stretch 0.05 and 72 pixels per unit give a width of 7.2 and a
            // length of 7.2 + 14.4 = 21.6.
            length += speed * velocityStretch * ppu;
            if (speed > 0.0f)
            {
                // The long side lies along x before turning.
                degrees = camera.ScreenDegrees(std::atan2(v.y, v.x) * k_radToDeg);
            }
        }
        // Half the longer side is used on both axes whatever the angle, so the test against the
        // output edges needs no rotation.
        const float reach = 0.5f * std::max(width, length);
        if (centre.x + reach < 0.0f || centre.y + reach < 0.0f || centre.x - reach > out.x ||
            centre.y - reach > out.y)
        {
            continue;
        }
        const RectF dst{centre.x - 0.5f * length, centre.y - 0.5f * width, length, width};
        context.DrawTexture(*dot, nullptr, dst, degrees, {0.5f * length, 0.5f * width}, false, false, color);
    }
}

} // namespace engine
