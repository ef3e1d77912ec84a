#pragma once

#include "base/Entity.h"

#include <memory>

namespace framework
{

/// Asks the platform for the permissions the game needs.
class IPermissionsRequester
{
public:
    virtual ~IPermissionsRequester() = default;
    /// The answer arrives in the returned holder; poll its Result.
    virtual std::shared_ptr<Entity<bool>> RequestPermissions() = 0;
};

/// The desktop needs no permissions: the answer is Success at once, with Value false.
class FakePermissionsRequester final : public IPermissionsRequester
{
public:
    std::shared_ptr<Entity<bool>> RequestPermissions() override
    {
        auto result = std::make_shared<Entity<bool>>();
        result->Value = false;
        result->Result = EEntityResult::Success;
        return result;
    }
};

} // namespace framework
