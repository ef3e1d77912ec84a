#pragma once

#include "engine/log/Logger.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

/// A list of subscribers to one kind of event. Handlers run in the order they were added; one
/// that throws is logged at error level and the others still run. Main thread only.
template <class... Args> class EventList
{
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    /// Adds a handler; returns the id that Remove takes. A handler added while the event is being
    /// raised is first called by the next raise.
    Id Add(Handler handler)
    {
        const Id id = m_nextId++;
        m_entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    /// Removes a handler; one removed while the event is being raised is not called any more.
    void Remove(Id id)
    {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { m_entries.clear(); }
    std::size_t Size() const { return m_entries.size(); }

    /// Calls every handler with `args`; `what` names the event in the log line of a handler that threw.
    void Invoke(std::string_view what, Args... args)
    {
        if (m_entries.empty())
        {
            return;
        }
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot)
        {
            if (!Contains(entry.id))
            {
                continue;
            }
            try
            {
                (*entry.handler)(args...);
            }
            catch (const std::exception& e)
            {
                LogFailure(what, e.what());
            }
            catch (...)
            {
                LogFailure(what, "unknown exception");
            }
        }
    }

private:
    struct Entry
    {
        Id id;
        std::shared_ptr<Handler> handler;
    };

    bool Contains(Id id) const
    {
        for (const Entry& e : m_entries)
        {
            if (e.id == id)
            {
                return true;
            }
        }
        return false;
    }
    static void LogFailure(std::string_view what, const char* message)
    {
        Logger::Default().Write(LogSeverity::Error, "EVENT",
                                std::string("handler of ") + std::string(what) + " threw: " + message);
    }

    std::vector<Entry> m_entries;
    Id m_nextId = 1;
};

} // namespace engine
