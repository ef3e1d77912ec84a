#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Clips by name. Holds shared references; the clips live as long as a library or a source uses them.
class ClipLibrary
{
public:
    /// Adds `clip` under its name, replacing a clip of the same name. A null clip is ignored.
    void Add(std::shared_ptr<const AudioClip> clip);
    /// The clip named `name`, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    /// Every clip, in the order they were first added.
    const std::vector<std::shared_ptr<const AudioClip>>& All() const { return m_clips; }
    std::size_t Size() const { return m_clips.size(); }
    /// The names joined with ", ", for messages that list what exists.
    std::string NameList() const;

private:
    std::vector<std::shared_ptr<const AudioClip>> m_clips;
};

} // namespace engine
