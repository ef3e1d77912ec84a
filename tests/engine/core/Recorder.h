/*
 * Records which lifecycle hooks ran, and in what order, for the core tests. Probes with different
 * labels write to one CallLog, so their entries interleave just as the world made the calls, and a
 * test can compare the sequence or count a single entry.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace core_test
{

/// Shared call log of the probes below.
struct CallLog
{
    std::vector<std::string> calls;
    void Add(std::string entry) { calls.push_back(std::move(entry)); }
    // Matches whole entries, so "p.Update" does not count "p.LateUpdate". An entry that was not
    // logged gives 0.
    std::size_t Count(const std::string& entry) const
    {
        std::size_t n = 0;
        for (const auto& c : calls)
        {
            n += c == entry ? 1 : 0;
        }
        return n;
    }
};

/// Records every lifecycle call as "<label>.<hook>".
class Probe : public engine::Behaviour
{
public:
    Probe(CallLog& log, std::string label, int order = 0)
        : m_log(log), m_label(std::move(label)), m_order(order)
    {
    }
    // Lower values are called earlier: a probe with -100 updates before one with 0.
    int ExecutionOrder() const override { return m_order; }
    void Awake() override { m_log.Add(m_label + ".Awake"); }
    void OnEnable() override { m_log.Add(m_label + ".OnEnable"); }
    void Start() override { m_log.Add(m_label + ".Start"); }
    void FixedUpdate() override { m_log.Add(m_label + ".FixedUpdate"); }
    void Update() override { m_log.Add(m_label + ".Update"); }
    void LateUpdate() override { m_log.Add(m_label + ".LateUpdate"); }
    void OnDisable() override { m_log.Add(m_label + ".OnDisable"); }
    void OnDestroy() override { m_log.Add(m_label + ".OnDestroy"); }

private:
    // Not owned. The log must outlive the world, whose shutdown can still call OnDisable and
    // OnDestroy.
    CallLog& m_log;
    std::string m_label;
    int m_order;
};

} // namespace core_test
