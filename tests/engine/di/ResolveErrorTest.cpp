/*
 * Pins down the exact text of resolve errors and the state a container is left in after one. A
 * table of cases each runs an action on a fresh application and scene container pair and compares
 * the whole message of the ResolveError it throws. The small classes here exist to be
 * unresolvable: some need an IAnalyticsManager that the table never binds, others need each other
 * or themselves. The tests after the table check the chain as a list, and that a failed bind or
 * construction leaves the container usable.
 */
#include "TestTypes.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace di_test
{
namespace
{

using engine::di::Container;
using engine::di::ResolveError;
using ::testing::ElementsAre;

struct IAnalyticsManager
{
    virtual ~IAnalyticsManager() = default;
};

struct IAdsManager
{
    virtual ~IAdsManager() = default;
};

// The middle link of the chains: it can be bound without complaint, and its missing dependency
// shows up when it is first resolved.
class AdsManager : public IAdsManager
{
public:
    using InjectConstructor = Ctor<IAnalyticsManager&>;
    explicit AdsManager(IAnalyticsManager&) {}
};

class Initializer
{
public:
    using InjectConstructor = Ctor<IAdsManager&>;
    explicit Initializer(IAdsManager&) {}
};

// Declares no constructor dependencies, so it is built first and fails afterwards, when its field
// is filled.
struct FieldUser
{
    auto InjectedFields() { return std::tie(m_analytics); }
    Inject<IAnalyticsManager> m_analytics;
};

// IFoo is bound in its case, so the error has to name the second parameter.
struct MethodUser
{
    void Construct(IFoo&, IAnalyticsManager&) {}
    static constexpr auto InjectMethod = &MethodUser::Construct;
};

struct ICycleA
{
    virtual ~ICycleA() = default;
};

struct ICycleB
{
    virtual ~ICycleB() = default;
};

// CycleA and CycleB each need the other's interface in the constructor, so neither can be finished
// first.
struct CycleA : ICycleA
{
    using InjectConstructor = Ctor<ICycleB&>;
    explicit CycleA(ICycleB&) {}
};

struct CycleB : ICycleB
{
    using InjectConstructor = Ctor<ICycleA&>;
    explicit CycleB(ICycleA&) {}
};

// A field of its own type is requested while the object is still being completed, so this counts
// as a cycle too.
struct SelfField
{
    auto InjectedFields() { return std::tie(m_self); }
    Inject<SelfField> m_self;
};

/// An application container with the journal bound and a scene container under it.
struct Scopes
{
    Journal journal;
    Container app;
    // Takes the address of app, so it must be declared after it. Members are destroyed in reverse
    // order: scene, then app, then the journal they refer to.
    Container scene{&app};

    Scopes() { app.Bind<Journal>().FromInstance(journal).AsSingle(); }
};

// One row of the table. name becomes part of the test's name, so it is limited to letters, digits
// and underscores; message is compared in full.
struct ErrorCase
{
    const char* name;
    std::function<void(Scopes&)> act;
    std::string message;
};

class ResolveErrorTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ResolveErrorTest, NamesTheTypeAndTheChain)
{
    Scopes scopes;
    try
    {
        GetParam().act(scopes);
        // Reached when act threw nothing. FAIL records the failure and returns, so such a case
        // cannot pass silently.
        FAIL() << "no ResolveError thrown";
    }
    catch (const ResolveError& error)
    {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Messages name the failing type first and then the objects under construction, innermost first,
// without the di_test namespace. A direct request for an unbound type has no chain.
const ErrorCase k_errorCases[] = {
    {"Unbound", [](Scopes& s) { s.app.Resolve<IAnalyticsManager>(); }, "no binding for IAnalyticsManager"},
    {"UnboundConstructorDependency",
     [](Scopes& s)
     {
         s.app.Bind<IAdsManager>().To<AdsManager>().AsSingle();
         s.app.Resolve<IAdsManager>();
     },
     "no binding for IAnalyticsManager while constructing AdsManager"},
    {"UnboundTwoLevelsDown",
     [](Scopes& s)
     {
         s.app.Bind<IAdsManager>().To<AdsManager>().AsSingle();
         s.app.Bind<Initializer>().AsSingle();
         s.app.Resolve<Initializer>();
     },
     "no binding for IAnalyticsManager while constructing AdsManager while constructing Initializer"},
    {"UnboundAcrossContainers",
     [](Scopes& s)
     {
         s.app.Bind<IAdsManager>().To<AdsManager>().AsSingle();
         s.scene.Bind<Initializer>().AsSingle();
         // Initializer is built by the scene and AdsManager by the parent, yet the chain reads as
         // if one container had built both.
         s.scene.Resolve<Initializer>();
     },
     "no binding for IAnalyticsManager while constructing AdsManager while constructing Initializer"},
    {"UnboundField",
     [](Scopes& s)
     {
         s.app.Bind<FieldUser>().AsSingle();
         s.app.Resolve<FieldUser>();
     },
     "no binding for IAnalyticsManager while constructing FieldUser"},
    {"UnboundMethodParameter",
     [](Scopes& s)
     {
         s.app.Bind<IFoo>().To<Foo>().AsSingle();
         s.app.Bind<MethodUser>().AsSingle();
         s.app.Resolve<MethodUser>();
     },
     "no binding for IAnalyticsManager while constructing MethodUser"},
    {"UnboundWhileInjectingAnObject",
     [](Scopes& s)
     {
         // The container did not make this object, so the message says "injecting into" and not
         // "constructing".
         FieldUser user;
         s.scene.Inject(user);
     },
     "no binding for IAnalyticsManager while injecting into FieldUser"},
    {"UnboundFieldOfAMethodBinding",
     [](Scopes& s)
     {
         // Static, so the lambda can return its address without a capture and the object outlives
         // the call.
         static FieldUser user;
         s.scene.Bind<FieldUser>().FromMethod([](Container&) { return &user; }).AsSingle();
         s.scene.Resolve<FieldUser>();
     },
     "no binding for IAnalyticsManager while injecting into FieldUser"},
    {"TryResolveStillReportsAnUnboundDependency",
     [](Scopes& s)
     {
         s.app.Bind<IAdsManager>().To<AdsManager>().AsSingle();
         // TryResolve returns null when the requested type itself is unbound. Here IAdsManager is
         // bound and its dependency is missing, which still throws.
         s.app.TryResolve<IAdsManager>();
     },
     "no binding for IAnalyticsManager while constructing AdsManager"},
    {"ConstructorCycle",
     [](Scopes& s)
     {
         s.app.Bind<ICycleA>().To<CycleA>().AsSingle();
         s.app.Bind<ICycleB>().To<CycleB>().AsSingle();
         // ICycleA starts CycleA, which asks for ICycleB and starts CycleB, which asks for ICycleA
         // again. CycleA is already under construction, so it is named as the repeat and also ends
         // the chain.
         s.app.Resolve<ICycleA>();
     },
     "dependency cycle through CycleA while constructing CycleB while constructing CycleA"},
    {"FieldCycle",
     [](Scopes& s)
     {
         s.app.Bind<SelfField>().AsSingle();
         s.app.Resolve<SelfField>();
     },
     "dependency cycle through SelfField while constructing SelfField"},
    {"DuplicateBinding",
     [](Scopes& s)
     {
         s.app.Bind<IFoo>().To<Foo>().AsSingle();
         s.app.Bind<IFoo, IBar>().To<Foo>().AsSingle();
     },
     "IFoo is bound twice in one container; keep one binding (a scene container may shadow its parent's "
     "binding instead)"},
    {"DuplicateWithinOneBinding", [](Scopes& s) { s.app.Bind<IBar, IBar>().To<Bar>().AsSingle(); },
     "IBar is bound twice in one container; keep one binding (a scene container may shadow its parent's "
     "binding instead)"},
    {"MethodReturnedNothing",
     [](Scopes& s)
     {
         // The return type is spelled out because a bare nullptr would not be deduced as
         // SceneBehaviour*.
         s.scene.Bind<SceneBehaviour>()
             .FromMethod([](Container&) -> SceneBehaviour* { return nullptr; })
             .AsSingle();
         s.scene.Resolve<SceneBehaviour>();
     },
     "the method bound for SceneBehaviour returned no object"},
    {"UnfilledField",
     [](Scopes&)
     {
         // Made without a container, so m_foo is empty and using it throws instead of following a
         // null pointer.
         SceneBehaviour behaviour;
         behaviour.m_foo->Value();
     },
     "Inject<IFoo> used before the container filled it; make the object through the container or "
     "call "
     "Container::Inject on it"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ResolveErrorTest, ::testing::ValuesIn(k_errorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveErrorChain, ListsTheObjectsBeingBuiltInnermostFirst)
{
    Container container;
    container.Bind<IAdsManager>().To<AdsManager>().AsSingle();
    container.Bind<Initializer>().AsSingle();

    try
    {
        container.Resolve<Initializer>();
        FAIL() << "no ResolveError thrown";
    }
    catch (const ResolveError& error)
    {
        // The chain holds the classes being built, not the interfaces they were requested by, and
        // leaves out the missing type.
        EXPECT_THAT(error.Chain(), ElementsAre("AdsManager", "Initializer"));
    }
}

TEST(ResolveErrorRecovery, DuplicateBindingKeepsTheFirstAndAddsNone)
{
    Journal journal;
    Container container;
    container.Bind<Journal>().FromInstance(journal).AsSingle();
    container.Bind<IFoo>().To<Foo>().AsSingle();

    // IBar comes before the clashing IFoo, so a container that registered interfaces one by one
    // would leave IBar behind. The extra parentheses keep the comma between template arguments
    // from splitting the macro's arguments.
    EXPECT_THROW((container.Bind<IBar, IFoo>().To<Foo>().AsSingle()), ResolveError);

    EXPECT_EQ(container.Resolve<IFoo>().Value(), 7);
    EXPECT_FALSE(container.HasBinding<IBar>()) << "a rejected binding must not bind its other interfaces";
}

TEST(ResolveErrorRecovery, FailedConstructionIsRetriedNotReportedAsACycle)
{
    Container container;
    container.Bind<IAdsManager>().To<AdsManager>().AsSingle();
    // The failed attempt must clear the mark that AdsManager is under construction, or the retry
    // below would be reported as a cycle.
    EXPECT_THROW(container.Resolve<IAdsManager>(), ResolveError);

    struct Analytics : IAnalyticsManager
    {
    };
    container.Bind<IAnalyticsManager>().To<Analytics>().AsSingle();

    EXPECT_NO_THROW(container.Resolve<IAdsManager>());
}

TEST(ResolveErrorRecovery, ConstructorExceptionPassesThroughAndTheBindingCanBeRetried)
{
    Journal journal;
    journal.failNextConstruction = true;
    {
        // The inner scope destroys the container before the events are compared, so its "destroy
        // Flaky" is already recorded.
        Container container;
        container.Bind<Journal>().FromInstance(journal).AsSingle();
        container.Bind<Flaky>().AsSingle();

        // Flaky throws after its Recorded base is complete, so the base's destructor still runs
        // and writes the first "destroy Flaky".
        EXPECT_THROW(container.Resolve<Flaky>(), std::runtime_error);
        journal.failNextConstruction = false;
        // Uses the same binding again: the failed attempt must not have been kept as the single
        // instance.
        Flaky& flaky = container.Resolve<Flaky>();
        EXPECT_EQ(&flaky, &container.Resolve<Flaky>());
    }

    // The failed one was destroyed as it threw; the second one once, by the container.
    EXPECT_THAT(journal.events, ElementsAre("make Flaky", "destroy Flaky", "make Flaky", "destroy Flaky"));
}

} // namespace
} // namespace di_test
