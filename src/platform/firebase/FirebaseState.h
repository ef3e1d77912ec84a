#pragma once

#include "platform/engineservices/JsonLinesFile.h"
#include "platform/engineservices/WorkerCalls.h"
#include "platform/firebase/FirebaseApp.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

namespace platform::firebase::detail
{

/// The SDK stand-in's process-wide state, shared by FirebaseApp and FirebaseAnalytics.
struct FirebaseState
{
    std::mutex mutex;
    FirebaseSettings settings;
    std::shared_ptr<FirebaseApp> defaultApp;
    bool collectionEnabled = true;
    std::map<std::string, std::string, std::less<>> userProperties;
    std::shared_ptr<JsonLinesFile> events = std::make_shared<JsonLinesFile>();
    std::mt19937 random{1};
    WorkerCalls workers; ///< not guarded by `mutex`: it has its own lock

    static FirebaseState& Instance();
};

} // namespace platform::firebase::detail
