/*
 * Connects a behaviour to its World: the enabled flag is mirrored into the blocked bits and then
 * reported, and routines go to the World's scheduler with this behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

namespace engine
{

void Behaviour::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
    {
        return;
    }
    m_enabled = enabled;
    // Flag and mask are both updated before the World is told, so its handler sees them in
    // agreement.
    SetBlocked(k_blockDisabled, !enabled);
    world().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return m_enabled && IsAlive() && gameObject().ActiveInHierarchy();
}

Routine Behaviour::StartCoroutine(Routine routine)
{
    if (!IsAlive() || !gameObject().ActiveInHierarchy())
    {
        Logger::Default().Write(LogSeverity::Warning,
                                "cannot start a routine on " + TypeName(typeid(*this)) + " of '" +
                                    gameObject().Name() +
                                    "': the object is inactive or destroyed; activate it first");
        // A refused routine comes back without having run its first step.
        return routine;
    }
    world().routines().Start(this, routine);
    return routine;
}

void Behaviour::StopCoroutine(const Routine& routine)
{
    world().routines().Stop(this, routine);
}

void Behaviour::StopAllCoroutines()
{
    world().routines().StopAll(this);
}

const Time& Behaviour::time() const
{
    return world().time();
}

} // namespace engine
