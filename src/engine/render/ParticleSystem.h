#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"

#include <vector>

namespace engine
{

/// A closed range [min, max]; a value is drawn uniformly from it.
struct FloatRange
{
    float min = 0.0f;
    float max = 0.0f;
};

/// Where particles live once emitted.
enum class SimulationSpace
{
    World, ///< they stay where they were emitted when the object moves
    Local, ///< they move, turn and scale with the object
};

/// A small particle system (rain, snow, fireworks, sparks): emits at `emissionRate` x
/// `intensity` per second while playing, plus bursts from Emit(); simulated on scaled time in
/// Update; drawn like a sprite of its sorting layer and order. Random values come from the
/// World's generator, so a seeded World gives the same particles.
class ParticleSystem : public Drawable
{
public:
    struct Particle
    {
        Vec2 position; ///< world or local units, per the simulation space
        Vec2 velocity; ///< units per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f; ///< diameter in world units
    };

    /// Particles per second at intensity 1.
    float emissionRate = 10.0f;
    /// Scales the emission rate (0 stops it; weather strength). Negative counts as 0.
    float intensity = 1.0f;
    /// No more than this many live at once; emission beyond it is dropped.
    int maxParticles = 200;
    /// Seconds.
    FloatRange lifetime{1.0f, 1.0f};
    /// Start velocity, per axis between min and max, units per second.
    Vec2 startVelocityMin;
    Vec2 startVelocityMax;
    /// Diameter in world units.
    FloatRange startSize{0.1f, 0.1f};
    /// Acceleration in units per second squared (negative y falls).
    Vec2 gravity;
    /// Particles start anywhere in this box around the object (half-extents, units).
    Vec2 shapeHalfExtents;
    /// Colour over life: from start at birth to end at death (straight alpha).
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Seconds of travel a particle is stretched along its velocity (rain streaks); 0 keeps it round.
    float velocityStretch = 0.0f;
    /// Null draws the renderer's soft round dot.
    TextureHandle texture;
    SimulationSpace simulationSpace = SimulationSpace::World;
    /// Start playing when first enabled.
    bool playOnAwake = true;

    /// Emits `count` particles now (a burst), whether playing or not.
    void Emit(int count);
    /// Starts or stops the continuous emission; live particles go on until their end.
    void Play() { m_playing = true; }
    /// `clear` also removes the live particles.
    void Stop(bool clear = false);
    bool IsPlaying() const { return m_playing; }
    void Clear() { m_particles.clear(); }

    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    /// Particles emitted since creation (bursts included).
    long long EmittedCount() const { return m_emitted; }

    /// Advances by `seconds` (Update does this with the scaled frame time).
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context, const Camera& camera) override;

private:
    Vec2 WorldPosition(const Particle& particle) const;

    std::vector<Particle> m_particles;
    double m_emitDebt = 0.0; ///< fraction of a particle owed by continuous emission
    long long m_emitted = 0;
    bool m_playing = false;
    bool m_warnedNoTexture = false;
};

} // namespace engine
