#pragma once

#include <optional>
#include <string>
#include <utility>

namespace framework
{

/// State of an asynchronous operation; it leaves Pending once and never changes again.
enum class EEntityResult
{
    Pending = 0,
    Success = 1,
    Fail = 2,
};

/// The consumer's view of an asynchronous result: the value (read and write) and the state (read).
template <class T> class IEntity
{
public:
    virtual ~IEntity() = default;

    virtual const T& GetValue() const = 0;
    virtual void SetValue(T value) = 0;
    virtual EEntityResult GetResult() const = 0;
};

/// An asynchronous result, polled once per frame. The producer returns it at once (Pending), later
/// writes Value or Error and then Result. Share it between the two as std::shared_ptr<Entity<T>>.
/// No synchronisation of its own: a producer answering from two sources tests `Result == Pending`
/// and writes under one lock of its own, so that the first answer wins.
template <class T> class Entity : public IEntity<T>
{
public:
    T Value{};
    EEntityResult Result = EEntityResult::Pending;
    std::optional<std::string> Error; ///< set when Result is Fail

    const T& GetValue() const override { return Value; }
    void SetValue(T value) override { Value = std::move(value); }
    EEntityResult GetResult() const override { return Result; }
};

} // namespace framework
