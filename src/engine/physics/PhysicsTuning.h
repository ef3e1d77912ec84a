#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine
{

/// Tuning constants of the 2D physics, each with its unit and the reason for its value.
namespace physics_tuning
{

/// m/s². Earth gravity; the match content was tuned against it.
inline constexpr Vec2 k_defaultGravity{0.0f, -9.81f};

/// Solver passes per step: Box2D's recommended values. The match has no stacks, so more passes
/// would buy little; the benchmark's figures are taken with these.
inline constexpr int k_velocityIterations = 8;
inline constexpr int k_positionIterations = 3;

/// kg/m². Mass of a body comes from its colliders' areas unless Rigidbody2D::SetMass overrides it.
inline constexpr float k_defaultDensity = 1.0f;
/// 1/s. Bodies that set no angular drag keep a slight spin decay, so a spinning ball slows in
/// flight; linear drag defaults to 0.
inline constexpr float k_defaultAngularDrag = 0.05f;
/// Coulomb coefficient, dimensionless, of a collider that sets none: a usual value for hard game
/// surfaces, so bodies grip the ground without a material of their own.
inline constexpr float k_defaultFriction = 0.4f;
/// Restitution, 0 (no bounce) to 1 (elastic).
inline constexpr float k_defaultBounciness = 0.0f;
/// m/s. Impacts slower than this do not bounce, so resting bodies do not jitter; per collider,
/// the lower of the two colliders' thresholds applies.
inline constexpr float k_defaultRestitutionThreshold = 1.0f;

/// m. A ray cast with a longer (or infinite) distance is clipped here; the pitch is about 160 m wide.
inline constexpr float k_maxRayDistance = 10000.0f;

/// m. Chain points closer than this are merged: the solver needs edges longer than its linear
/// slop (0.005 m) and would otherwise produce undefined normals.
inline constexpr float k_minPointSpacing = 0.0075f;
/// m². Polygon pieces with a smaller area are dropped: they carry no useful contact and the
/// solver cannot compute their centroid.
inline constexpr float k_minPolygonArea = 1.0e-5f;
/// m. Circles with a smaller scaled radius are dropped (a collider scaled to zero).
inline constexpr float k_minCircleRadius = 1.0e-4f;

/// A dynamic body held on a position axis weighs this many times its mass inside the solver, so
/// contacts and joints cannot shove it, even from a much heavier body (a point-on-line joint
/// leaks: the iterative solver lets a heavy body squeeze a light held one). Its reported mass
/// and its response to its own forces are unchanged; the held axis is also restored every step.
inline constexpr float k_heldMassFactor = 1.0e6f;

/// Number of physics layers; a layer's mask bit is (1 << layer). The collision matrix is applied
/// by the world's contact filter, as Box2D's own filter categories are only 16 bits wide.
inline constexpr int k_layerCount = 32;

} // namespace physics_tuning

} // namespace engine
