#pragma once

#include "engine/di/ResolveError.h"

namespace engine::di
{

class Container;

/// A class's constructor dependencies, declared as `using InjectConstructor = Ctor<ILog&, ITicker&>;`.
/// Each is an lvalue reference to a bound type; they are resolved left to right.
template <class... Dependencies> struct Ctor
{
};

/// An injected field: a non-owning pointer that the container fills after construction and before
/// the injection method runs. List such fields in `auto InjectedFields() { return std::tie(m_a, m_b); }`.
/// Using it unfilled throws ResolveError: make the object through the container or pass it to
/// Container::Inject first.
template <class T> class Inject
{
public:
    using element_type = T;

    /// The injected object; null until the container filled the field.
    T* get() const { return m_target; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const { return m_target != nullptr; }

private:
    friend class Container;

    T* Checked() const
    {
        if (m_target == nullptr)
        {
            throw ResolveError("Inject<" + DisplayName<T>() +
                               "> used before the container filled it; make the object through the container "
                               "or call Container::Inject on it");
        }
        return m_target;
    }

    T* m_target = nullptr;
};

} // namespace engine::di
