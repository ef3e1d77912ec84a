#pragma once

#include "base/Dbg.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace framework
{

/// A multicast event. Subscribe() returns a token, the only way to Unsubscribe() (handlers are not
/// comparable). Subscribe and Unsubscribe may race with each other from any thread: each swaps in a
/// new immutable handler list under a lock, so no change is lost. Raise() walks the list as it
/// was when the raise began, in subscription order: handlers added or removed meanwhile take effect
/// from the next raise. A throwing handler stops the later ones; the exception passes through.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;
    /// Never returned by a successful Subscribe(); Unsubscribe(k_noToken) does nothing.
    static constexpr Token k_noToken = 0;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds `handler` last. An empty handler is refused: logs a warning and returns k_noToken.
    Token Subscribe(Handler handler)
    {
        if (!handler)
        {
            Dbg::LogWarning("Event::Subscribe: the handler is empty; pass a callable");
            return k_noToken;
        }
        const Token token = m_nextToken.fetch_add(1);
        auto entry = std::make_shared<const Entry>(Entry{token, std::move(handler)});
        std::lock_guard lock(m_mutex);
        auto list = m_handlers ? std::make_shared<List>(*m_handlers) : std::make_shared<List>();
        list->push_back(std::move(entry));
        m_handlers = std::move(list);
        return token;
    }

    /// Removes the handler of `token`; false when it is not subscribed (already removed, or never).
    bool Unsubscribe(Token token)
    {
        std::lock_guard lock(m_mutex);
        if (!m_handlers)
        {
            return false;
        }
        auto list = std::make_shared<List>();
        list->reserve(m_handlers->size());
        for (const auto& entry : *m_handlers)
        {
            if (entry->token != token)
            {
                list->push_back(entry);
            }
        }
        if (list->size() == m_handlers->size())
        {
            return false;
        }
        m_handlers = std::move(list);
        return true;
    }

    /// Calls every handler subscribed when the raise begins, in subscription order.
    void Raise(Args... args) const
    {
        const std::shared_ptr<const List> snapshot = Snapshot();
        if (!snapshot)
        {
            return;
        }
        for (const auto& entry : *snapshot)
        {
            entry->handler(args...);
        }
    }

    std::size_t HandlerCount() const
    {
        const std::shared_ptr<const List> snapshot = Snapshot();
        return snapshot ? snapshot->size() : 0;
    }

private:
    struct Entry
    {
        Token token;
        Handler handler;
    };
    // Entries are shared between successive lists, so a swap copies pointers, not handlers.
    using List = std::vector<std::shared_ptr<const Entry>>;

    std::shared_ptr<const List> Snapshot() const
    {
        std::lock_guard lock(m_mutex);
        return m_handlers;
    }

    // A lock around the pointer swap rather than std::atomic<std::shared_ptr>: libstdc++ 12 releases
    // the latter's load with relaxed order, a race that ThreadSanitizer reports.
    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_handlers; // immutable once published; null until the first subscription
    std::atomic<Token> m_nextToken{1};
};

} // namespace framework
