#pragma once

namespace engine
{
class Scene;
}

namespace scenes
{

inline constexpr int k_sandboxIndex = 3;
inline constexpr const char* k_sandboxName = "Sandbox";

/// A scene that uses every engine facility, for tuning by eye, tests and benchmarks: a pitch with
/// its ground, a head with a hinged leg that kicks on "Kick" (K or S, or the button), a ball, a
/// text, a button, a panel that slides in, rain and the crowd.
void BuildSandbox(engine::Scene& scene);

} // namespace scenes
