/*
 * Exercises the container through the traces its objects leave. The fixture binds one Journal, and
 * classes derived from Recorded write to it when made and destroyed, so a test can compare the
 * exact order of events as well as addresses. A binding is only a recipe until the first request,
 * which makes or fetches the object, fills its fields, calls its injection method and keeps it for
 * later requests. Scene containers get a pointer to their parent and must be destroyed before it.
 */
#include "TestTypes.h"
#include "engine/log/Logger.h"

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

class ContainerTest : public ::testing::Test
{
protected:
    // Every recorded class asks for a Journal& in its constructor, so this binding has to exist
    // before the first of them is resolved. It is a given instance, so the container does not
    // destroy it.
    ContainerTest() { m_app->Bind<Journal>().FromInstance(m_journal).AsSingle(); }

    Journal m_journal; // declared first: outlives the containers that log into it
    std::unique_ptr<Container> m_app = std::make_unique<Container>();
};

// --- lifetime -------------------------------------------------------------------------------------

TEST_F(ContainerTest, MakesTheInstanceOnFirstRequestAndReturnsItAfterwards)
{
    m_app->Bind<IFoo>().To<Foo>().AsSingle();
    EXPECT_TRUE(m_app->HasBinding<IFoo>());
    EXPECT_TRUE(m_journal.events.empty()) << "binding or asking HasBinding must make nothing";

    IFoo& first = m_app->Resolve<IFoo>();
    IFoo& second = m_app->Resolve<IFoo>();

    EXPECT_EQ(&first, &second);
    EXPECT_THAT(m_journal.events, ElementsAre("make Foo"));
}

TEST_F(ContainerTest, SharesOneInstanceAcrossItsInterfacesAndItself)
{
    m_app->Bind<IFoo, IBar>().To<Foo>().AndSelf().AsSingle();

    IBar& bar = m_app->Resolve<IBar>();
    IFoo& foo = m_app->Resolve<IFoo>();
    Foo& self = m_app->Resolve<Foo>();

    // The interface pointers address different base sub-objects of one Foo, so both are cast back
    // to Foo* before the addresses are compared.
    EXPECT_EQ(dynamic_cast<Foo*>(&bar), &self);
    EXPECT_EQ(dynamic_cast<Foo*>(&foo), &self);
    // Calls through each interface land in the right sub-object.
    EXPECT_EQ(bar.Name(), "Foo");
    EXPECT_EQ(foo.Value(), 7);
    EXPECT_EQ(m_journal.Count("make Foo"), 1);
}

TEST_F(ContainerTest, BindsAClassToItself)
{
    m_app->Bind<Plain>().AsSingle();
    m_app->Bind<Bar>().AsSingle();

    EXPECT_EQ(m_app->Resolve<Plain>().value, 3);
    EXPECT_EQ(&m_app->Resolve<Bar>(), &m_app->Resolve<Bar>());
    EXPECT_FALSE(m_app->HasBinding<IBar>()) << "a self binding binds no interface";
}

// Leaf, Twig and Branch differ just in the name they record, which lets the journal show the order
// in which Trunk's dependencies were made and destroyed.
class Leaf : public Recorded
{
public:
    using InjectConstructor = Ctor<Journal&>;
    explicit Leaf(Journal& journal) : Recorded(journal, "Leaf") {}
};

class Twig : public Recorded
{
public:
    using InjectConstructor = Ctor<Journal&>;
    explicit Twig(Journal& journal) : Recorded(journal, "Twig") {}
};

class Branch : public Recorded
{
public:
    using InjectConstructor = Ctor<Journal&>;
    explicit Branch(Journal& journal) : Recorded(journal, "Branch") {}
};

// Takes two dependencies through the constructor and one through a field, so one Resolve shows how
// both kinds are ordered. The types in Ctor follow the constructor's parameters.
class Trunk : public Recorded
{
public:
    using InjectConstructor = Ctor<Journal&, Leaf&, Twig&>;
    Trunk(Journal& journal, Leaf&, Twig&) : Recorded(journal, "Trunk") {}
    // Returns references to the members themselves, so the container fills the fields in place and
    // not copies of them.
    auto InjectedFields() { return std::tie(m_branch); }

    Inject<Branch> m_branch;
};

TEST_F(ContainerTest, DestroysOwnedInstancesSoThatNothingOutlivesWhatItUses)
{
    m_app->Bind<Leaf>().AsSingle();
    m_app->Bind<Twig>().AsSingle();
    m_app->Bind<Branch>().AsSingle();
    m_app->Bind<Trunk>().AsSingle();

    m_app->Resolve<Trunk>();
    m_app.reset();

    // Constructor dependencies come left to right; the field is filled after Trunk's construction,
    // yet Trunk is destroyed first because it was completed last.
    EXPECT_THAT(m_journal.events,
                ElementsAre("make Leaf", "make Twig", "make Trunk", "make Branch", "destroy Trunk",
                            "destroy Branch", "destroy Twig", "destroy Leaf"));
}

TEST_F(ContainerTest, DoesNotDestroyAnInstanceItWasGiven)
{
    Foo foo(m_journal);
    m_app->Bind<IFoo>().FromInstance(foo).AsSingle();

    EXPECT_EQ(&m_app->Resolve<IFoo>(), &foo);
    m_app.reset();

    // foo is still alive here and records its own destruction when the test body ends, so a
    // "destroy Foo" at this point could come only from the container.
    EXPECT_THAT(m_journal.events, ElementsAre("make Foo"));
}

TEST_F(ContainerTest, FillsAGivenInstanceOnceOnItsFirstRequest)
{
    m_app->Bind<IFoo, IBar>().To<Foo>().AsSingle();
    SceneBehaviour behaviour;
    m_app->Bind<SceneBehaviour>().FromInstance(behaviour).AsSingle();
    // Binding a given instance must not touch it yet; filling waits for the first request.
    EXPECT_EQ(behaviour.m_constructCalls, 0);

    m_app->Resolve<SceneBehaviour>();
    m_app->Resolve<SceneBehaviour>();

    // Two requests but one call: a second fill would run Construct again and raise the count to 2.
    EXPECT_EQ(behaviour.m_constructCalls, 1);
    EXPECT_EQ(behaviour.m_foo.get(), &m_app->Resolve<IFoo>());
}

// --- method bindings ------------------------------------------------------------------------------

TEST_F(ContainerTest, CallsTheMethodOnFirstRequestOnlyAndFillsWhatItReturns)
{
    m_app->Bind<IFoo, IBar>().To<Foo>().AsSingle();
    SceneBehaviour behaviour; // stands for a behaviour found in a scene, inactive or not
    int methodCalls = 0;
    // The lambda captures locals by reference and runs later, at the first request, so those
    // locals must still be alive then.
    m_app->Bind<SceneBehaviour>()
        .FromMethod(
            [&](Container&)
            {
                ++methodCalls;
                return &behaviour;
            })
        .AsSingle();
    EXPECT_EQ(methodCalls, 0);

    SceneBehaviour& first = m_app->Resolve<SceneBehaviour>();
    m_app->Resolve<SceneBehaviour>();

    EXPECT_EQ(&first, &behaviour);
    EXPECT_EQ(methodCalls, 1);
    EXPECT_EQ(behaviour.m_constructCalls, 1);
    EXPECT_EQ(behaviour.m_foo.get(), &m_app->Resolve<IFoo>());
    // m_foo and m_bar point into the same Foo, each through its own base, so each is compared with
    // the matching interface.
    EXPECT_EQ(behaviour.m_bar, &m_app->Resolve<IBar>());
}

TEST_F(ContainerTest, MethodBindingMayResolveFromTheContainerItIsGiven)
{
    m_app->Bind<IFoo>().To<Foo>().AsSingle();
    // Owns the Service that the method makes. It is declared in the test body, so it dies before
    // the fixture's journal, to which the destructor still writes.
    std::unique_ptr<Service> made;
    m_app->Bind<Service>()
        .FromMethod(
            [&](Container& container)
            {
                made = std::make_unique<Service>(container.Resolve<Journal>(), container.Resolve<IFoo>());
                return made.get();
            })
        .AsSingle();

    EXPECT_EQ(&m_app->Resolve<Service>().FooRef(), &m_app->Resolve<IFoo>());
    m_app.reset();
    // made still holds the Service after the container is gone, so a count of 1 would mean that
    // the container had deleted an object it does not own. The Foo behind FooRef() is already
    // destroyed by now.
    EXPECT_EQ(m_journal.Count("destroy Service"), 0) << "a method binding's object is not owned";
}

// --- injection order ------------------------------------------------------------------------------

class Probe : public Recorded
{
public:
    using InjectConstructor = Ctor<Journal&>;

    explicit Probe(Journal& journal) : Recorded(journal, "Probe")
    {
        // Runs while Probe is still being constructed, so the field must be empty here; Construct
        // repeats the check after filling.
        journal.Add(m_foo ? "constructor sees field" : "constructor sees no field");
    }
    auto InjectedFields() { return std::tie(m_foo, m_plain); }
    void Construct(IBar& bar, Plain& plain)
    {
        // With both fields set, Bar bound to IBar and a default Plain, this writes "method sees
        // fields and Bar 3".
        JournalRef().Add(std::string(m_foo && m_plain ? "method sees fields" : "method sees no fields") +
                         " and " + bar.Name() + " " + std::to_string(plain.value));
    }
    // Construct has to be declared above this line, because a static member's initializer cannot
    // see names declared further down in the class.
    static constexpr auto InjectMethod = &Probe::Construct;

    Inject<IFoo> m_foo;
    Inject<Plain> m_plain;
};

TEST_F(ContainerTest, FillsFieldsAfterConstructionAndBeforeTheInjectionMethod)
{
    m_app->Bind<IFoo>().To<Foo>().AsSingle();
    m_app->Bind<IBar>().To<Bar>().AsSingle();
    m_app->Bind<Plain>().AsSingle();
    m_app->Bind<Probe>().AsSingle();

    Probe& probe = m_app->Resolve<Probe>();

    // Foo is made for the field and Bar afterwards for the method's parameter. Plain is made too
    // but records nothing, so it leaves no event.
    EXPECT_THAT(m_journal.events, ElementsAre("make Probe", "constructor sees no field", "make Foo",
                                              "make Bar", "method sees fields and Bar 3"));
    EXPECT_EQ(probe.m_foo->Value(), 7);
    EXPECT_EQ(&*probe.m_plain, &m_app->Resolve<Plain>());
}

TEST_F(ContainerTest, InjectFillsAnObjectItDidNotMake)
{
    m_app->Bind<IFoo, IBar>().To<Foo>().AsSingle();
    SceneBehaviour behaviour;

    m_app->Inject(behaviour);

    EXPECT_EQ(behaviour.m_constructCalls, 1);
    EXPECT_EQ(behaviour.m_foo.get(), &m_app->Resolve<IFoo>());
    // Inject fills the object without registering it, so the type stays unbound.
    EXPECT_FALSE(m_app->HasBinding<SceneBehaviour>());
}

// --- scene containers -----------------------------------------------------------------------------

TEST_F(ContainerTest, SceneContainerFallsBackToItsParentAndKeepsItsBindingsToItself)
{
    m_app->Bind<IFoo>().To<Foo>().AsSingle();
    // scene is a local, so it is destroyed at the end of the test body, before the fixture
    // releases m_app.
    Container scene(m_app.get());
    scene.Bind<IBar>().To<Bar>().AsSingle();

    EXPECT_EQ(&scene.Resolve<IFoo>(), &m_app->Resolve<IFoo>());
    EXPECT_TRUE(scene.HasBinding<IFoo>());
    EXPECT_FALSE(m_app->HasBinding<IBar>());
    // Lookups go from the scene up to its parent and not back down, so TryResolve finds no IBar in
    // the application container and returns null.
    EXPECT_EQ(m_app->TryResolve<IBar>(), nullptr);
    EXPECT_EQ(scene.Resolve<IBar>().Name(), "Bar");
}

TEST_F(ContainerTest, SceneBindingShadowsTheParentsWhileParentServicesKeepTheirOwn)
{
    m_app->Bind<IFoo>().To<Foo>().AsSingle();
    m_app->Bind<Service>().AsSingle();
    Container scene(m_app.get());
    // OtherFoo returns 11 where Foo returns 7, so the value tells which container's binding
    // answered.
    scene.Bind<IFoo>().To<OtherFoo>().AsSingle();

    EXPECT_EQ(scene.Resolve<IFoo>().Value(), 11);
    EXPECT_EQ(m_app->Resolve<IFoo>().Value(), 7);
    // A binding's dependencies come from the container holding it, never from a scene below.
    EXPECT_EQ(scene.Resolve<Service>().FooRef().Value(), 7);
}

TEST_F(ContainerTest, SceneInstancesDieWithTheSceneContainer)
{
    m_app->Bind<IFoo>().To<Foo>().AsSingle();
    {
        // The inner scope destroys the scene container before the journal is checked, while m_app
        // stays alive.
        Container scene(m_app.get());
        scene.Bind<IBar>().To<Bar>().AsSingle();
        scene.Resolve<IBar>();
        scene.Resolve<IFoo>();
    }

    // Foo was requested through the scene but belongs to the parent that holds its binding, so
    // there is no "destroy Foo" yet.
    EXPECT_THAT(m_journal.events, ElementsAre("make Bar", "make Foo", "destroy Bar"));
}

TEST_F(ContainerTest, ParentDestroyedBeforeItsSceneContainerIsLoggedAndDetached)
{
    engine::ScopedLogCapture capture;
    Container scene(m_app.get());
    scene.Bind<IBar>().To<Bar>().AsSingle();

    // Deliberately the wrong order: the parent goes while the scene still points to it. The
    // capture has to exist already to receive the error logged here.
    m_app.reset();

    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "destroy scene containers first"));
    EXPECT_EQ(scene.Parent(), nullptr);
    // Journal was bound in the parent alone, so a detached scene can no longer find it.
    EXPECT_FALSE(scene.HasBinding<Journal>());
}

} // namespace
} // namespace di_test
