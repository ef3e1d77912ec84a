#pragma once

#include <string>

namespace framework
{

/// Platforms a remotely configured setting may be meant for.
enum class EPlatformKind
{
    Any,
    Android,
    IPhone,
    Desktop,
};

/// One advertising provider as remote properties describe it.
struct AdProviderInfo
{
    std::string Source;
    float ShowRate = 0.0f;
    bool Enabled = false;
    EPlatformKind Platform = EPlatformKind::Any;
};

} // namespace framework
