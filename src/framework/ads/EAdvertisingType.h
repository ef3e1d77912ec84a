#pragma once

namespace framework
{

/// Kind of full-screen advertisement. Analytics receives the member's name (EnumName) as "ad_type".
enum class EAdvertisingType
{
    Interstitial = 0,
    Rewarded = 1,
};

} // namespace framework
