#pragma once

#include "engine/core/Behaviour.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace framework
{

/// Starts the engine vendor's online services at its first frame and waits for the answer; a
/// failure is logged at error level. No installer binds it: it acts where it is placed.
class EngineServicesLauncher final : public engine::Behaviour
{
public:
    void Start() override;

private:
    engine::Routine AwaitInitialization();

    /// Written by the services' worker thread, read on the main thread.
    struct Answer
    {
        std::atomic<bool> done{false};
        std::mutex mutex;
        std::optional<std::string> error;
    };
    std::shared_ptr<Answer> m_answer;
};

} // namespace framework
