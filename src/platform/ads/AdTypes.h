#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform
{

/// State of one mediation adapter after the SDK's initialisation.
enum class AdapterState
{
    NotReady = 0,
    Ready = 1,
};

/// What the SDK reports for one network adapter when its initialisation completes.
struct AdapterStatus
{
    std::string name;        ///< adapter class name, e.g. "HouseAdapter"
    std::string description; ///< free text ("Ready", "Timeout")
    AdapterState state = AdapterState::NotReady;
    int latencyMs = 0;
};

/// The result handed to the initialisation completion callback.
struct InitializationStatus
{
    std::vector<AdapterStatus> adapters;
};

/// Options applied to every later request. The game sets none of them.
struct RequestConfiguration
{
    std::vector<std::string> testDeviceIds;
    int maxAdContentRating = 0; ///< 0 = unset
};

/// A load request; the game sends the default one.
struct AdRequest
{
    std::vector<std::string> keywords;
};

/// How exact a reported revenue value is.
enum class PrecisionType
{
    Unknown = 0,
    Estimated = 1,
    PublisherProvided = 2,
    Precise = 3,
};

/// Revenue of one impression, as the paid event reports it.
struct AdValue
{
    PrecisionType precision = PrecisionType::Unknown;
    std::int64_t value = 0; ///< micro-units of the currency
    std::string currencyCode;
};

/// What a rewarded advertisement grants once it has been watched.
struct Reward
{
    std::string type;
    double amount = 0.0;
};

/// Information about the ad network response behind a load.
struct ResponseInfo
{
    std::string responseId;
    std::string mediationAdapterClassName;
    /// One line of text, as the SDK prints it.
    std::string ToString() const;
};

/// An error of a load or a show: an integer code, a message and the domain that raised it.
class AdError
{
public:
    AdError(int code, std::string message, std::string domain)
        : m_code(code), m_message(std::move(message)), m_domain(std::move(domain))
    {
    }
    virtual ~AdError() = default;

    int Code() const { return m_code; }
    const std::string& Message() const { return m_message; }
    const std::string& Domain() const { return m_domain; }

private:
    int m_code;
    std::string m_message;
    std::string m_domain;
};

/// The error kind of loads: also carries the response information when the SDK can obtain it.
class LoadAdError : public AdError
{
public:
    LoadAdError(int code, std::string message, std::string domain,
                std::shared_ptr<const ResponseInfo> response)
        : AdError(code, std::move(message), std::move(domain)), m_response(std::move(response))
    {
    }

    /// Null when the response information cannot be obtained (the request never reached a network).
    const ResponseInfo* GetResponseInfo() const { return m_response.get(); }

private:
    std::shared_ptr<const ResponseInfo> m_response;
};

/// Error codes of the stand-in, in the SDK's numbering.
namespace ad_error_codes
{
inline constexpr int k_internalError = 0;
inline constexpr int k_invalidRequest = 1;
inline constexpr int k_noFill = 3;
inline constexpr int k_adReused = 4;
inline constexpr int k_notReady = 5;
inline constexpr int k_appNotForeground = 6;
inline constexpr int k_showFailed = 7;
} // namespace ad_error_codes

/// The domain the stand-in names in its errors.
inline constexpr const char* k_adErrorDomain = "platform.ads.house";

} // namespace platform
