#pragma once

#include "base/IInit.h"
#include "platform/firebase/FirebaseApp.h"

#include <memory>

namespace framework
{

/// The crash-and-analytics SDK's initialiser, as its consumers see it. Initialized() becomes true
/// some frames after the dependency check answered, whatever it answered: consumers test the two
/// properties themselves.
class IFirebaseInitializer : public virtual IInit
{
public:
    /// What the dependency check answered; Available (the first value) until it has answered.
    virtual platform::firebase::DependencyStatus DependencyStatus() const = 0;
    /// The SDK's default application object; null unless the check answered Available.
    virtual std::shared_ptr<platform::firebase::FirebaseApp> FirebaseApp() const = 0;
};

} // namespace framework
