#pragma once

#include <string_view>

namespace framework
{

/// Network names, used as the providers' keys (their Source). Only Admob has a provider here.
struct AdvertisingNetworks
{
    AdvertisingNetworks() = delete;

    static constexpr std::string_view Admob = "admob";
    static constexpr std::string_view AppLovin = "applovin";
    static constexpr std::string_view IronSource = "ironsource";
};

} // namespace framework
