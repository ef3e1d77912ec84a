#pragma once

#include "engine/di/Container.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

// Services for the container tests. They live in a namespace so that messages can be checked for
// dropping it.
namespace di_test
{

using engine::di::Ctor;
using engine::di::Inject;

/// What the test objects did, in order; bound from the fixture's instance.
struct Journal
{
    std::vector<std::string> events;
    bool failNextConstruction = false;

    void Add(std::string event) { events.push_back(std::move(event)); }
    long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
};

/// Writes "make <name>" and "destroy <name>".
class Recorded
{
public:
    Recorded(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name))
    {
        m_journal.Add("make " + m_name);
    }
    virtual ~Recorded() { m_journal.Add("destroy " + m_name); }
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

    Journal& JournalRef() const { return m_journal; }

private:
    Journal& m_journal;
    std::string m_name;
};

struct IFoo
{
    virtual ~IFoo() = default;
    virtual int Value() const = 0;
};

struct IBar
{
    virtual ~IBar() = default;
    virtual std::string Name() const = 0;
};

// Two bases: an IBar* to it differs in address from a Foo*.
class Foo : public Recorded, public IFoo, public IBar
{
public:
    using InjectConstructor = Ctor<Journal&>;
    explicit Foo(Journal& journal) : Recorded(journal, "Foo") {}
    int Value() const override { return 7; }
    std::string Name() const override { return "Foo"; }
};

class OtherFoo : public Recorded, public IFoo
{
public:
    using InjectConstructor = Ctor<Journal&>;
    explicit OtherFoo(Journal& journal) : Recorded(journal, "OtherFoo") {}
    int Value() const override { return 11; }
};

class Bar : public Recorded, public IBar
{
public:
    using InjectConstructor = Ctor<Journal&>;
    explicit Bar(Journal& journal) : Recorded(journal, "Bar") {}
    std::string Name() const override { return "Bar"; }
};

/// Plain class without declarations: default-constructed.
struct Plain
{
    int value = 3;
};

/// Uses an IFoo given at construction.
class Service : public Recorded
{
public:
    using InjectConstructor = Ctor<Journal&, IFoo&>;
    Service(Journal& journal, IFoo& foo) : Recorded(journal, "Service"), m_foo(foo) {}
    IFoo& FooRef() const { return m_foo; }

private:
    IFoo& m_foo;
};

/// Throws from its constructor while the journal asks it to.
class Flaky : public Recorded
{
public:
    using InjectConstructor = Ctor<Journal&>;
    explicit Flaky(Journal& journal) : Recorded(journal, "Flaky")
    {
        if (journal.failNextConstruction)
        {
            throw std::runtime_error("Flaky failed");
        }
    }
};

// A behaviour as a scene holds it: made by the scene, filled by the container.
class SceneBehaviour
{
public:
    void Construct(IBar& bar)
    {
        m_bar = &bar;
        ++m_constructCalls;
    }
    static constexpr auto InjectMethod = &SceneBehaviour::Construct;
    auto InjectedFields() { return std::tie(m_foo); }

    Inject<IFoo> m_foo;
    IBar* m_bar = nullptr;
    int m_constructCalls = 0;
};

} // namespace di_test
