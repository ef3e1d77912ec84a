/*
 * Stores shared clips in order of adding and finds them by a linear search on their names. Names
 * stay unique because Add replaces a clip of the same name.
 */
#include "engine/audio/ClipLibrary.h"

namespace engine
{

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip)
{
    if (!clip)
    {
        return;
    }
    for (auto& existing : m_clips)
    {
        if (existing->Name() == clip->Name())
        {
            // The new clip takes the old one's place in the order; holders of the old one keep it
            // alive.
            existing = std::move(clip);
            return;
        }
    }
    m_clips.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const
{
    for (const auto& clip : m_clips)
    {
        if (clip->Name() == name)
        {
            return clip;
        }
    }
    return nullptr;
}

std::string ClipLibrary::NameList() const
{
    std::string list;
    for (const auto& clip : m_clips)
    {
        list += (list.empty() ? "" : ", ") + clip->Name();
    }
    return list;
}

} // namespace engine
