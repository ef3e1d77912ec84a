/*
 * Keeps the editor switch in an atomic, so threads can read and set it without a lock.
 */
#include "platform/engineservices/Environment.h"

#include <atomic>

namespace platform
{

namespace
{
std::atomic<bool> s_editor{false};
}

bool Environment::IsEditor()
{
    return s_editor.load();
}

void Environment::SetEditorForTests(bool editor)
{
    s_editor.store(editor);
}

} // namespace platform
