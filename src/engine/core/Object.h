#pragma once

#include <memory>

namespace engine
{

/// Base of everything that lives in a scene. Carries a life token so that Ref<T> can tell a
/// destroyed object from a live one.
class Object
{
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once Destroy() was called on it (its memory is released at the end of the frame).
    bool IsAlive() const { return *m_life; }

protected:
    void MarkDestroyed() { *m_life = false; }

private:
    template <class T> friend class Ref;
    friend class World;
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true);
};

/// A non-owning reference that reads null once its object was destroyed.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* object) : m_object(object)
    {
        if (object)
        {
            m_life = static_cast<const Object*>(object)->m_life;
        }
    }

    T* Get() const
    {
        auto life = m_life.lock();
        return life && *life ? m_object : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<bool> m_life;
};

} // namespace engine
