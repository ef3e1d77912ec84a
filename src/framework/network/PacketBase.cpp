/*
 * Takes a server's answer from raw body to settled packet. DeserializeResponse stores the body,
 * decodes the error record of a failed answer and hands over to Settle, which calls one handler
 * and sets the done flag. The response code and both handlers must be in place before that call. A
 * failed answer that cannot be decoded leaves by exception, so neither handler runs and the packet
 * is not marked done.
 */
#include "framework/network/PacketBase.h"

#include "base/Dbg.h"
#include "framework/network/GameClientUtils.h"
#include "framework/network/GameServerRecords.h"
#include "framework/network/JsonDepth.h"
#include "framework/network/NetworkUtils.h"

#include <exception>

namespace framework
{

namespace
{
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

/// Runs a handler; an exception is logged with the handler's name and goes no further.
void RunHandler(const std::function<void()>& handler, const char* name)
{
    if (!handler)
    {
        return;
    }
    try
    {
        handler();
    }
    catch (const std::exception& e)
    {
        // No stack traces in C++: the message alone says what failed.
        Dbg::LogError(std::string(name) + " error: " + e.what() + ";\n StackTrace: not available");
    }
    catch (...)
    {
        Dbg::LogError(std::string(name) +
                      " error: an exception of unknown type;\n StackTrace: not available");
    }
}
} // namespace

std::string PacketBase::Url() const
{
    return GameClientUtils::ServerApiUrl() + std::string(Path());
}

IPacket& PacketBase::OnSuccess(std::function<void()> action)
{
    m_Success = std::move(action);
    return *this;
}

IPacket& PacketBase::OnFail(std::function<void()> action)
{
    m_Fail = std::move(action);
    return *this;
}

ErrorResponseArgs PacketBase::ErrorMessage() const
{
    if (m_ErrorMessage)
    {
        return *m_ErrorMessage;
    }
    return ErrorResponseArgs{k_fallbackErrorId, std::string(k_fallbackErrorMessage), nullptr};
}

nlohmann::json PacketBase::ParseAnswer(const std::string& body)
{
    // Tested on the text, because the parsed value would already be nested that deep.
    if (!JsonDepthWithin(body, k_maximumAnswerDepth))
    {
        throw RecordError("the answer nests deeper than " + std::to_string(k_maximumAnswerDepth) + " levels");
    }
    return nlohmann::json::parse(body);
}

void PacketBase::LogAndRethrow(const std::string& body)
{
    Dbg::LogError("The answer cannot be decoded: " + NetworkUtils::LogExcerpt(body));
    // Rethrows the exception in flight, so this may only be called from inside a catch block;
    // elsewhere the program would terminate.
    throw;
}

void PacketBase::DeserializeResponse(const std::string& json)
{
    m_ResponseRaw = json;
    // A code that was never set is 0 and counts as a failure.
    if (!NetworkUtils::IsPacketSuccess(m_ResponseCode) && !IsBlank(json))
    {
        try
        {
            const nlohmann::json parsed = ParseAnswer(json);
            if (parsed.is_null())
            {
                // The body "null" counts as no record, so ErrorMessage() gives the fallback with
                // id 500.
                m_ErrorMessage.reset();
            }
            else
            {
                m_ErrorMessage = parsed.get<ErrorResponseArgs>();
            }
        }
        catch (const std::exception&)
        {
            LogAndRethrow(json);
        }
    }
    Settle();
}

void PacketBase::Settle()
{
    if (NetworkUtils::IsPacketSuccess(m_ResponseCode))
    {
        RunHandler(m_Success, "OnSuccess");
    }
    else
    {
        RunHandler(m_Fail, "OnFail");
    }
    // Set after the handler, so a handler that asks IsDone() still sees false.
    m_IsDone = true;
}

} // namespace framework
