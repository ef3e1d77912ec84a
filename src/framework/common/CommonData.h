#pragma once

namespace framework
{

/// Static data of the framework.
struct CommonData
{
    /// This game's identifier towards the game server; the client replaces 0 by its own default.
    static inline int GameId = 1;
    /// Development-build flag; carried, not read.
    static inline bool DevelopmentBuild = false;

    /// Clears the development flag; GameId stays.
    static void ResetState() { DevelopmentBuild = false; }
};

} // namespace framework
