#pragma once

namespace framework
{

/// The framework's process-wide data. Main thread only.
class CommonData
{
public:
    CommonData() = delete;

    /// This game's id towards the game server; the client replaces 0 by its default (1).
    static inline int GameId = 1;
    /// Development-build flag; nothing reads it.
    static inline bool DevelopmentBuild = false;

    /// Sets DevelopmentBuild back to false; leaves GameId alone.
    static void ResetState() { DevelopmentBuild = false; }
};

} // namespace framework
