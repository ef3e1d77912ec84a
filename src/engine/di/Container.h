#pragma once

// The engine's dependency-injection container.
//
// Classes declare what they need, since C++ cannot discover it:
//   using InjectConstructor = engine::di::Ctor<ILog&, ITicker&>;   // constructor arguments
//   auto InjectedFields() { return std::tie(m_a, m_b); }            // engine::di::Inject<T> fields
//   static constexpr auto InjectMethod = &Foo::Construct;            // references only
// A class without InjectConstructor is default-constructed. After construction the container fills
// the injected fields, then calls the injection method. These declarations must be public, and
// InjectMethod must follow the method's declaration (the class is incomplete there). A derived class
// that declares its own InjectMethod hides its base's; call the base's from it.
//
// Not thread-safe: bind, resolve and destroy on the main thread only.

#include "engine/di/Inject.h"
#include "engine/di/ResolveError.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::di
{

class Container;
template <class Concrete, class... Interfaces> class SourceBuilder;

namespace detail
{

/// What a binding's factory hands back: the concrete object and, when the container owns it, its
/// owner (a type-erased holder that deletes it as its real type).
struct Made
{
    void* object = nullptr;
    std::shared_ptr<void> owner;
};

using Factory = std::function<Made(Container&)>;
/// Turns a pointer to the concrete object into a pointer to one of its interfaces; the two may differ
/// in address under multiple inheritance, so the cast must go through the real types.
using Upcast = void* (*)(void*);

/// One interface of a binding.
struct Key
{
    std::type_index type;
    Upcast upcast;
    std::string name;
};

template <class Concrete, class Interface> void* UpcastTo(void* object)
{
    return static_cast<Interface*>(static_cast<Concrete*>(object));
}

template <class T>
concept HasInjectConstructor = requires
{
    typename T::InjectConstructor;
};
template <class T>
concept HasInjectMethod = requires
{
    T::InjectMethod;
};
template <class T>
concept HasInjectedFields = requires(T& object)
{
    object.InjectedFields();
};

template <class Method> struct MethodParameters;
template <class R, class C, class... Args> struct MethodParameters<R (C::*)(Args...)>
{
    using Type = Ctor<Args...>;
};
template <class R, class C, class... Args> struct MethodParameters<R (C::*)(Args...) noexcept>
{
    using Type = Ctor<Args...>;
};

template <class T>
constexpr bool k_isBindable = std::is_class_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T>;

} // namespace detail

/// First step of a binding: `Bind<IFoo, IBar>()` names the interfaces; the next call names what
/// serves them, and every chain ends with AsSingle().
template <class... Interfaces> class [[nodiscard]] BindBuilder
{
    static_assert(sizeof...(Interfaces) > 0, "Bind<...>() needs at least one type");
    static_assert((detail::k_isBindable<Interfaces> && ...), "bind class types, without const or references");

public:
    explicit BindBuilder(Container& container) : m_container(container) {}

    /// Serves the interfaces with one `Concrete`, made on first request with its declared dependencies
    /// and owned by the container.
    template <class Concrete> SourceBuilder<Concrete, Interfaces...> To();

    /// Binds a single concrete class to itself: `Bind<Foo>().AsSingle()`.
    void AsSingle() requires(sizeof...(Interfaces) == 1) { To<Interfaces...>().AsSingle(); }

    /// Serves the interfaces with an existing object; not owned, so it must outlive the container.
    /// Its injected members are filled on the first request.
    template <class Concrete> SourceBuilder<Concrete, Interfaces...> FromInstance(Concrete& object);

    /// Serves the interfaces with the object that `method(Container&)` returns on the first request
    /// (a pointer, not owned, never null). Its injected members are then filled once.
    template <class Method> auto FromMethod(Method method);

private:
    Container& m_container;
};

/// Second step of a binding: what serves the interfaces is known.
template <class Concrete, class... Interfaces> class [[nodiscard]] SourceBuilder
{
    static_assert((std::is_convertible_v<Concrete*, Interfaces*> && ...),
                  "the bound class must derive publicly from every interface it is bound to");

public:
    /// `doing` names what the container does to the object, for error chains ("constructing").
    SourceBuilder(Container& container, detail::Factory factory, const char* doing)
        : m_container(container), m_factory(std::move(factory)), m_doing(doing)
    {
    }

    /// Binds the class itself too, sharing the one instance.
    SourceBuilder<Concrete, Interfaces..., Concrete> AndSelf()
    {
        return SourceBuilder<Concrete, Interfaces..., Concrete>(m_container, std::move(m_factory), m_doing);
    }

    /// Ends the binding: one instance for the container's life, shared by all its interfaces.
    /// Throws ResolveError when one of the interfaces is already bound in this container.
    void AsSingle();

private:
    Container& m_container;
    detail::Factory m_factory;
    const char* m_doing;
};

/// Hands out single instances of bound types. A scene container has the application-wide one as
/// its parent: look-ups it cannot answer go to the parent, its own bindings shadow the parent's and
/// stay invisible to it. A binding's dependencies are resolved in the container that holds it.
class Container
{
public:
    /// The application-wide container.
    Container() = default;
    /// A scene container; `parent` (may be null) must outlive it.
    explicit Container(Container* parent);
    /// Destroys the owned instances, the last one made first, so that nothing outlives what it uses.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// Starts a binding of one or more interfaces in this container,
    /// e.g. `Bind<IFoo, IBar>().To<Foo>().AsSingle()`.
    template <class... Interfaces> BindBuilder<Interfaces...> Bind()
    {
        return BindBuilder<Interfaces...>(*this);
    }

    /// The single instance bound to T here or in a parent, made on the first request.
    /// Throws ResolveError when T is unbound, on a dependency cycle or when a dependency is unbound.
    template <class T> T& Resolve();
    /// As Resolve, but null when T is bound nowhere; errors while making it still throw.
    template <class T> T* TryResolve();
    /// True when T is bound here or in a parent; makes nothing.
    template <class T> bool HasBinding() const { return Contains(typeid(T)); }
    /// Fills the injected fields of an object the container did not make, then calls its injection
    /// method. Call it once per object; throws ResolveError as Resolve does.
    template <class T> void Inject(T& object);

    Container* Parent() const { return m_parent; }

private:
    template <class... Interfaces> friend class BindBuilder;
    template <class Concrete, class... Interfaces> friend class SourceBuilder;

    struct Binding
    {
        std::string name;
        const char* doing = nullptr; ///< what making it means, for error chains
        detail::Factory factory;
        void* object = nullptr; ///< the concrete object once made
        bool building = false;  ///< being made: a request now is a cycle
    };
    struct Entry
    {
        Binding* binding = nullptr;
        detail::Upcast upcast = nullptr;
    };

    void Add(std::vector<detail::Key> keys, std::string concreteName, const char* doing,
             detail::Factory factory);
    /// The object bound to `type` here or in a parent, upcast to it; null when unbound.
    void* Find(std::type_index type);
    bool Contains(std::type_index type) const;
    void* Instance(Binding& binding);

    template <class T> std::unique_ptr<T> Construct();
    template <class T> void InjectMembers(T& object);
    template <class U> void Fill(di::Inject<U>& field) { field.m_target = &Resolve<U>(); }
    template <class... Dependencies, class Use> decltype(auto) WithResolved(Ctor<Dependencies...>, Use&& use);

    Container* m_parent = nullptr;
    std::vector<Container*> m_children;
    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::unique_ptr<Binding>> m_bindings;
    std::vector<std::shared_ptr<void>> m_owned; ///< in the order the objects were completed
};

template <class... Interfaces>
template <class Concrete>
SourceBuilder<Concrete, Interfaces...> BindBuilder<Interfaces...>::To()
{
    static_assert(detail::k_isBindable<Concrete> && !std::is_abstract_v<Concrete>,
                  "To<T>() needs a concrete class the container can construct");
    return SourceBuilder<Concrete, Interfaces...>(
        m_container,
        [](Container& container) -> detail::Made
        {
            std::unique_ptr<Concrete> object = container.Construct<Concrete>();
            container.InjectMembers(*object);
            Concrete* raw = object.get();
            return {raw, std::shared_ptr<void>(std::move(object))};
        },
        "constructing");
}

template <class... Interfaces>
template <class Concrete>
SourceBuilder<Concrete, Interfaces...> BindBuilder<Interfaces...>::FromInstance(Concrete& object)
{
    Concrete* target = std::addressof(object);
    return SourceBuilder<Concrete, Interfaces...>(
        m_container,
        [target](Container& container) -> detail::Made
        {
            container.InjectMembers(*target);
            return {target, nullptr};
        },
        "injecting into");
}

template <class... Interfaces>
template <class Method>
auto BindBuilder<Interfaces...>::FromMethod(Method method)
{
    using Result = std::invoke_result_t<Method&, Container&>;
    static_assert(std::is_pointer_v<Result>, "FromMethod needs a callable (Container&) -> T*");
    using Concrete = std::remove_pointer_t<Result>;
    return SourceBuilder<Concrete, Interfaces...>(
        m_container,
        [method = std::move(method)](Container& container) mutable -> detail::Made
        {
            // A null result is reported by the container, outside this binding's error chain.
            Concrete* target = method(container);
            if (target != nullptr)
            {
                container.InjectMembers(*target);
            }
            return {target, nullptr};
        },
        "injecting into");
}

template <class Concrete, class... Interfaces> void SourceBuilder<Concrete, Interfaces...>::AsSingle()
{
    m_container.Add({detail::Key{typeid(Interfaces), &detail::UpcastTo<Concrete, Interfaces>,
                                 DisplayName<Interfaces>()}...},
                    DisplayName<Concrete>(), m_doing, std::move(m_factory));
}

template <class T> T& Container::Resolve()
{
    if (T* object = TryResolve<T>())
    {
        return *object;
    }
    throw ResolveError("no binding for " + DisplayName<T>());
}

template <class T> T* Container::TryResolve()
{
    return static_cast<T*>(Find(typeid(T)));
}

template <class T> void Container::Inject(T& object)
{
    try
    {
        InjectMembers(object);
    }
    catch (ResolveError& error)
    {
        error.AddStep("injecting into", DisplayName<T>());
        throw;
    }
}

template <class T> std::unique_ptr<T> Container::Construct()
{
    if constexpr (detail::HasInjectConstructor<T>)
    {
        return WithResolved(typename T::InjectConstructor{},
                            [](auto&... dependencies) { return std::make_unique<T>(dependencies...); });
    }
    else
    {
        static_assert(
            std::is_default_constructible_v<T>,
            "declare the constructor's dependencies: using InjectConstructor = engine::di::Ctor<...>;");
        return std::make_unique<T>();
    }
}

template <class T> void Container::InjectMembers(T& object)
{
    if constexpr (detail::HasInjectedFields<T>)
    {
        std::apply([this](auto&... fields) { (this->Fill(fields), ...); }, object.InjectedFields());
    }
    if constexpr (detail::HasInjectMethod<T>)
    {
        using Parameters =
            typename detail::MethodParameters<std::remove_cv_t<decltype(T::InjectMethod)>>::Type;
        WithResolved(Parameters{},
                     [&object](auto&... dependencies) { (object.*T::InjectMethod)(dependencies...); });
    }
}

template <class... Dependencies, class Use>
decltype(auto) Container::WithResolved(Ctor<Dependencies...>, Use&& use)
{
    static_assert((std::is_lvalue_reference_v<Dependencies> && ...),
                  "injected dependencies are lvalue references: Ctor<ILog&, ITicker&>, Construct(ILog&)");
    // A braced list resolves left to right, so dependencies are made, and later destroyed, in a fixed order.
    std::tuple<Dependencies...> dependencies{Resolve<std::remove_reference_t<Dependencies>>()...};
    return std::apply(std::forward<Use>(use), dependencies);
}

} // namespace engine::di
