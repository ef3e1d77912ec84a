#pragma once

#include <cstdint>
#include <random>

namespace engine
{

/// The engine-wide uniform random generator. Seeded from `--seed` for reproducible runs.
class Random
{
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : m_engine(seed), m_seed(seed) {}

    /// Reseeds; the same seed gives the same sequence.
    void Seed(std::uint32_t seed)
    {
        m_seed = seed;
        m_engine.seed(seed);
    }
    std::uint32_t SeedValue() const { return m_seed; }

    /// Uniform in [0, 1], both ends included.
    float Value()
    {
        return static_cast<float>(static_cast<double>(m_engine()) / static_cast<double>(m_engine.max()));
    }
    /// Uniform in [min, max], both ends included.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive)
    {
        if (maxExclusive <= min)
        {
            return min;
        }
        return min + static_cast<int>(m_engine() % static_cast<std::uint32_t>(maxExclusive - min));
    }

private:
    std::mt19937 m_engine;
    std::uint32_t m_seed;
};

} // namespace engine
