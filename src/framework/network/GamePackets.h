#pragma once

#include "framework/network/GameServerRecords.h"
#include "framework/network/PacketBase.h"

#include <optional>
#include <vector>

namespace framework
{

// The packets of the game-server protocol.

/// An analytics event for the server: POST /api/bot/send_message with a GameUserDto.
class GameUserEventPacket final : public PacketBase
{
public:
    static constexpr std::string_view k_path = "/api/bot/send_message";

    explicit GameUserEventPacket(const GameUserDto& user) : PacketBase(nlohmann::json(user)) {}
    std::string Id() const override { return "999"; }

protected:
    std::string_view Path() const override { return k_path; }
};

/// Reads data fields: POST /api/game_data_fields/get_list; the successful answer is a JSON array
/// of GameFieldDto, kept as Response().
class GameDataFieldsGetPacket final : public PacketBase
{
public:
    static constexpr std::string_view k_path = "/api/game_data_fields/get_list";

    explicit GameDataFieldsGetPacket(const GameFieldListDtoLite& request)
        : PacketBase(nlohmann::json(request))
    {
    }
    std::string Id() const override { return "GameDataFieldsGetPacket"; }
    /// The decoded answer; absent until a successful answer with a body arrived.
    const std::optional<std::vector<GameFieldDto>>& Response() const { return m_Response; }

    /// Decodes a successful body into Response() (throwing, after logging it, when it is not an
    /// array of GameFieldDto), then settles as every packet does.
    void DeserializeResponse(const std::string& json) override;

protected:
    std::string_view Path() const override { return k_path; }

private:
    std::optional<std::vector<GameFieldDto>> m_Response;
};

/// Writes data fields: POST /api/game_data_fields/set_list with a JSON array of GameFieldDto.
class GameDataFieldsSetPacket final : public PacketBase
{
public:
    static constexpr std::string_view k_path = "/api/game_data_fields/set_list";

    explicit GameDataFieldsSetPacket(const std::vector<GameFieldDto>& fields)
        : PacketBase(nlohmann::json(fields))
    {
    }
    std::string Id() const override { return "GameDataFieldsSetPacket"; }

protected:
    std::string_view Path() const override { return k_path; }
};

/// The connection test: GET /timetest, without a request object (the body is the JSON text null).
class TestConnectionPacket final : public PacketBase
{
public:
    static constexpr std::string_view k_path = "/timetest";

    TestConnectionPacket() : PacketBase(nullptr) {}
    std::string Id() const override { return "TestConnectionPacket"; }
    std::string Method() const override { return "GET"; }

protected:
    std::string_view Path() const override { return k_path; }
};

} // namespace framework
