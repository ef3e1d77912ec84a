#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace engine
{
class GameObject;
}

namespace game
{

class Scripts;

/// Shows the stored stadium of the level: of the stadium objects, only the one whose index is the
/// progress store's `stadium` is shown. The stepping operations walk the stadiums from their own
/// position `stad`, which starts before the first one and does not follow the stored stadium.
class StadiumChooseScript final : public engine::Behaviour
{
public:
    /// Shows the stored stadium.
    void Awake() override;

    /// Shows stadium `number` only; a number outside the stadiums shows none.
    void SetStadiumHandleByNumber(int number);
    /// The next stadium, after the last the first; logs "Stadium = <number>".
    void SetStadiumHandle();
    /// The previous stadium, before the first the last; logs "Stadium = <number>".
    void SetStadiumBackHandle();
    /// Hides every scenery object and shows the black background.
    void SetBlackBackground();
    /// Shows every scenery object and hides the black background.
    void DisableBlackBackground();
    /// Keeps every stadium: the hidden ones cost no picture until they are shown.
    void DestroyAllNotActiveStadiums() {}

    /// The stadium the stepping operations stand on; -1 before the first step.
    int Position() const { return stad; }

    Scripts* scr = nullptr;
    engine::GameObject* backgr = nullptr;
    std::vector<engine::GameObject*> sceneObjects;
    /// By stadium number.
    std::vector<engine::GameObject*> stadiums;

private:
    void ShowOnly(int number);
    void LogPosition() const;

    int stad = -1;
};

} // namespace game
