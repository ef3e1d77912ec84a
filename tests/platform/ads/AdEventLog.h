/*
 * Collects the events of a full-screen ad as short texts so that a test can compare them in order
 * of arrival. Handlers supplies callbacks that feed Add, which may run on a worker thread while
 * the test reads, so one mutex guards both lists.
 */
#pragma once

#include "platform/ads/FullScreenAd.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing
{

/// Records an ad's events as text, with the threads they arrived on; filled from the SDK's worker.
class AdEventLog
{
public:
    // Text and thread id are added under one lock, so equal positions in the two lists belong to
    // the same event.
    void Add(std::string entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Entries() const
    {
        // The copy is made under the lock, so the caller can go through it while further events
        // arrive.
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    std::vector<std::thread::id> Threads() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

    /// Handlers that record every event of `ad` here.
    FullScreenAdEvents Handlers()
    {
        // The callbacks hold a pointer to this log, so it must outlive whatever may still call
        // them.
        FullScreenAdEvents events;
        events.onAdFullScreenContentOpened = [this]
        {
            Add("opened");
        };
        events.onAdFullScreenContentClosed = [this]
        {
            Add("closed");
        };
        events.onAdFullScreenContentFailed = [this](const AdError& error)
        {
            // Gives code, message and domain separated by spaces, which tests must match exactly.
            Add("failed " + std::to_string(error.Code()) + " " + error.Message() + " " + error.Domain());
        };
        events.onAdClicked = [this]
        {
            Add("clicked");
        };
        events.onAdPaid = [this](const AdValue& value)
        {
            // The precision is written as its number, followed by the amount and the currency
            // code.
            Add("paid " + std::to_string(static_cast<int>(value.precision)) + " " +
                std::to_string(value.value) + " " + value.currencyCode);
        };
        events.onAdImpressionRecorded = [this]
        {
            Add("impression");
        };
        return events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
    std::vector<std::thread::id> m_threads;
};

} // namespace platform::testing
