#pragma once

namespace platform
{

/// Where the game runs. The shipped game always runs as a device; the development-editor branch
/// exists for tests, which switch it on with SetEditorForTests(). Any thread.
class Environment
{
public:
    Environment() = delete;

    /// True inside the engine vendor's development editor; false for the shipped game.
    static bool IsEditor();
    /// Tests only: run the editor branches (true) or the device ones (false, the default).
    static void SetEditorForTests(bool editor);
};

} // namespace platform
