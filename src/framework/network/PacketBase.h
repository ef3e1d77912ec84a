#pragma once

#include "framework/network/IPacket.h"

#include <optional>
#include <string_view>

namespace framework
{

/// What every packet shares: handlers, the error record of a failed answer and settling. A
/// subclass names its Id and path, and may decode a successful body before settling.
class PacketBase : public IPacket
{
public:
    /// The record ErrorMessage() gives when the answer carried none.
    static constexpr int k_fallbackErrorId = 500;
    static constexpr std::string_view k_fallbackErrorMessage = "Internal server error";
    /// Deepest nesting of arrays and objects in an answer; deeper answers are malformed.
    static constexpr std::size_t k_maximumAnswerDepth = 64;

    std::string Url() const override;
    std::string Method() const override { return "POST"; }
    IPacket& OnSuccess(std::function<void()> action) override;
    IPacket& OnFail(std::function<void()> action) override;
    const nlohmann::json& Request() const override { return m_Request; }
    const std::string& ResponseRaw() const override { return m_ResponseRaw; }
    long long ResponseCode() const override { return m_ResponseCode; }
    void SetResponseCode(long long code) override { m_ResponseCode = code; }
    bool IsDone() const override { return m_IsDone; }
    ErrorResponseArgs ErrorMessage() const override;

    /// Keeps the body; for a status outside 200-299 decodes it as the error record (an empty body
    /// gives none); then runs the success or the failure handler and marks the packet done. A
    /// throwing handler is logged ("OnSuccess error: ..."), and the packet is done all the same.
    void DeserializeResponse(const std::string& json) override;

protected:
    /// `request` is the request object as JSON (null for none), fixed for the packet's life.
    explicit PacketBase(nlohmann::json request) : m_Request(std::move(request)) {}

    /// The path after the server's base URL, e.g. "/timetest".
    virtual std::string_view Path() const = 0;
    /// `body` parsed as JSON; throws RecordError when it nests deeper than k_maximumAnswerDepth
    /// (decoding copies values recursively) and nlohmann::json::exception when it is not JSON.
    static nlohmann::json ParseAnswer(const std::string& body);
    /// Logs a short excerpt of `body` (NetworkUtils::LogExcerpt) as an error and rethrows the
    /// decoding error being handled.
    [[noreturn]] static void LogAndRethrow(const std::string& body);

private:
    void Settle();

    std::optional<ErrorResponseArgs> m_ErrorMessage;
    std::function<void()> m_Success;
    std::function<void()> m_Fail;
    bool m_IsDone = false;
    nlohmann::json m_Request;
    std::string m_ResponseRaw;
    long long m_ResponseCode = 0;
};

} // namespace framework
