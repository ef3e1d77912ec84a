#pragma once

namespace framework
{

class IGameClient;
class SaveUtils;
class SaveKeysCommon;

/// What a data field or filter needs besides its own values: the client that sends it and the
/// store that caches it. Not owned; all three outlive the fields that point to them.
struct DataFieldContext
{
    IGameClient* client = nullptr;
    SaveUtils* saves = nullptr;
    SaveKeysCommon* keys = nullptr;

    bool IsComplete() const { return client && saves && keys; }
};

} // namespace framework
