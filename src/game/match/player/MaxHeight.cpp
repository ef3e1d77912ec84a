/*
 * Trigger callbacks raise and clear one flag per watched head, and the physics step turns a raised
 * flag into a vertical force while that head still moves up faster than the threshold. Once
 * raised, a flag stays up until its collider leaves the zone.
 */
#include "game/match/player/MaxHeight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game
{

void MaxHeight::Awake()
{
    if (!zone)
    {
        zone = gameObject().GetComponent<engine::BoxCollider2D>();
    }
}

bool* MaxHeight::FlagOf(const engine::Collider2D& collider)
{
    if (&collider == playerColl)
    {
        return &toDoPl;
    }
    if (&collider == enemyColl)
    {
        return &toDoEn;
    }
    if (&collider == enemy1Coll)
    {
        return &toDoEn1;
    }
    return nullptr;
}

void MaxHeight::OnTriggerStay2D(engine::Collider2D& other)
{
    bool* flag = FlagOf(other);
    if (!flag || !zone)
    {
        return;
    }
    const engine::Bounds2D box = zone->Bounds();
    const float lowerEdge = box.Center().y - box.Extents().y;
    // The head's own position is compared, so a collider that merely touches the zone from below
    // does not count yet.
    if (other.transform().Position().y > lowerEdge)
    {
        *flag = true;
    }
}

void MaxHeight::OnTriggerExit2D(engine::Collider2D& other)
{
    if (bool* flag = FlagOf(other))
    {
        *flag = false;
    }
}

void MaxHeight::Push(engine::Collider2D* head, bool flagged) const
{
    // An unflagged head and an absent opponent both end as a null body.
    engine::Rigidbody2D* body = flagged && head ? head->AttachedRigidbody() : nullptr;
    if (body && body->Velocity().y > minVel)
    {
        body->AddForce({0.0f, downForce});
    }
}

void MaxHeight::FixedUpdate()
{
    Push(playerColl, toDoPl);
    Push(enemyColl, toDoEn);
    Push(enemy1Coll, toDoEn1);
}

} // namespace game
