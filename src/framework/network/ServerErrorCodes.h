#pragma once

namespace framework
{

/// Error codes of the game server, the "Id" of an ErrorResponseArgs record. Shared with the local
/// game server, so both ends agree.
enum class ServerErrorCodes
{
    AccountDoesNotExist = 1,
    WrongLoginOrPassword = 2,
    EntityNotFoundByAccountIdAndGameId = 3,
    IncorrectRequest = 4,
    DatabaseValidationFail = 5,
    AccountWithThisNameAlreadyExist = 6,
};

} // namespace framework
