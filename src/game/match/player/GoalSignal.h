#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game
{

/// A goal as the human's controller sees it: `goalCheck` is -1 for a goal of the human (in the
/// opponents' goal on the left), 1 for one of the opponents; another value is a ball found in a
/// goal again before it left it, presented but not counted.
struct Goal
{
    int goalCheck = 0;
    bool ByHuman() const { return goalCheck == -1; }
    bool ByOpponents() const { return goalCheck == 1; }
};

/// The one goal event of a match: raised once per goal by the human's controller; its subscribers
/// run in the order they subscribed. The level's subscribers are listed in ConnectGoalEvent.
class GoalSignal
{
public:
    using Handler = std::function<void(const Goal&)>;

    void Subscribe(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void Raise(const Goal& goal) const
    {
        for (const Handler& handler : m_handlers)
        {
            handler(goal);
        }
    }
    bool Empty() const { return m_handlers.empty(); }

private:
    std::vector<Handler> m_handlers;
};

} // namespace game
