#pragma once

#include "platform/engineservices/EngineServices.h"
#include "platform/engineservices/JsonLinesFile.h"
#include "platform/engineservices/WorkerCalls.h"

#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace platform::engineservices::detail
{

/// The services stand-in's process-wide state, shared by EngineServices and EngineAnalytics.
struct EngineServicesState
{
    std::mutex mutex;
    EngineServicesSettings settings;
    ServicesInitializationState state = ServicesInitializationState::Uninitialized;
    std::vector<EngineServices::Completion> waiting; ///< completions of the initialisation under way
    std::shared_ptr<JsonLinesFile> calls = std::make_shared<JsonLinesFile>();
    std::mt19937 random{1};
    WorkerCalls workers; ///< has its own lock

    static EngineServicesState& Instance();
};

} // namespace platform::engineservices::detail
