// Injection: registration forms, lifetimes, keys, errors, the bootstrapper.
#include <gtest/gtest.h>

#include "framework/inject/mox_abstract_bootstrapper.h"
#include "framework/inject/mox_inject.h"
#include "framework/inject/mox_inject_exception.h"
#include "platform/core/world.h"

using namespace moxwork::inject;

namespace {

struct IService {
    virtual ~IService() = default;
    virtual int Id() const = 0;
};
struct ServiceA : IService {
    int Id() const override { return 1; }
};
struct ServiceB : IService {
    int Id() const override { return 2; }
};
struct Counter {
    // Static, so the count is shared by every test in the process; a test that reads it has to set
    // it to 0 first.
    static inline int made = 0;
    Counter() { ++made; }
};
// Declaration order matters here: `service` comes before `keyed`, and the test of a failed request
// relies on the first being set when the second cannot be found. `plain` is declared without
// Inject(), so it must keep its 5.
struct Consumer {
    IService* service = nullptr;
    IService* keyed = nullptr;
    Counter* counter = nullptr;
    int plain = 5;
    static void DeclareFields(platform::Fields<Consumer>& f) {
        f.Add("service", &Consumer::service).Inject();
        f.Add("keyed", &Consumer::keyed).Inject("b");
        f.Add("counter", &Consumer::counter).Inject();
        f.Add("plain", &Consumer::plain);
    }
};
struct Plain {
    int value = 3;
};

// Returns the text of the MoxInjectException the call throws, or an empty string when it throws
// nothing, so a call that unexpectedly succeeds fails the comparison with its expected message.
// Other exception types pass through and fail the test.
std::string MessageOf(const std::function<void()>& aCall) {
    try {
        aCall();
    } catch (const MoxInjectException& e) {
        return e.what();
    }
    return "";
}

TEST(Inject, FieldsAreFilledByTypeAndKey) {
    MoxInjectContainer c;
    c.RegisterSingleton<IService, ServiceA>();
    c.RegisterSingleton<IService, ServiceB>("b");
    c.Register<Counter>();
    // Set after the registrations, so only instances made by the two Inject calls below are
    // counted: one Counter each, 2 in total.
    Counter::made = 0;
    Consumer one, two;
    c.Inject(&one);
    c.Inject(&two);
    EXPECT_EQ(one.service->Id(), 1);
    EXPECT_EQ(one.keyed->Id(), 2);
    EXPECT_EQ(one.service, two.service);  // the same singleton for both
    EXPECT_NE(one.counter, two.counter);  // a fresh instance for every request
    EXPECT_EQ(Counter::made, 2);
    EXPECT_EQ(one.plain, 5);
}

TEST(Inject, GivenInstancesAreReturnedAsTheyAre) {
    MoxInjectContainer c;
    // Lives on the stack and is destroyed before the container, so the container must neither
    // delete it nor use it while being destroyed.
    ServiceA mine;
    c.RegisterSingleton<ServiceA>(&mine);
    EXPECT_EQ(c.Resolve<ServiceA>(), &mine);
}

TEST(Inject, InjectingAnUnmarkedTypeRegistersIt) {
    MoxInjectContainer c;
    Plain p;
    c.Inject(&p);
    EXPECT_EQ(p.value, 3);
    EXPECT_TRUE(c.IsRegistered(typeid(Plain)));
    EXPECT_NE(c.Resolve<Plain>(), nullptr);
}

TEST(Inject, ErrorsCarryTheirFixedMessages) {
    MoxInjectContainer c;
    c.RegisterSingleton<ServiceA>();
    // ServiceA is already registered as itself, so it is refused as an implementation of IService,
    // even under a key of its own.
    EXPECT_EQ(MessageOf([&] { c.RegisterSingleton<IService, ServiceA>("other"); }),
              "Register type is failed!");
    c.RegisterSingleton<IService, ServiceB>();
    // Both types are taken by now: IService has ServiceB as its implementation without a key, and
    // ServiceA has its own registration.
    EXPECT_EQ(MessageOf([&] { c.Register<IService, ServiceA>(); }), "Register type is failed!");
    EXPECT_EQ(MessageOf([&] { c.Resolve<Counter>(); }), "The type `Counter` is not registered.");
    // IService is registered, but only without a key, so the error names the missing key instead
    // of calling the type unregistered.
    const std::string keyed = MessageOf([&] { c.Resolve<IService>("nope"); });
    EXPECT_NE(keyed.find("There is no implementation registered with the key `nope` for the type `"),
              std::string::npos);
    // A failed request leaves the fields before it set.
    MoxInjectContainer partial;
    // No implementation has the key `b`, so injection fills `service`, then throws at `keyed`.
    partial.RegisterSingleton<IService, ServiceA>();
    Consumer consumer;
    EXPECT_THROW(partial.Inject(&consumer), MoxInjectException);
    EXPECT_NE(consumer.service, nullptr);
    EXPECT_EQ(consumer.keyed, nullptr);
}

class Boot : public MoxAbstractBootstrapper {
    QUARROW_TYPE(Boot, MoxAbstractBootstrapper)
public:
    void Configure(MoxInjectContainer& aContainer) override {
        aContainer.RegisterSingleton<IService, ServiceA>();
        aContainer.RegisterSingleton<IService, ServiceB>();  // a conflict: reported, not thrown out
    }
};

class Needy : public platform::Component {
    QUARROW_TYPE(Needy, platform::Component)
public:
    IService* service = nullptr;
    static void DeclareFields(platform::Fields<Needy>& f) { f.Add("service", &Needy::service).Inject(); }
};

struct IOther {
    virtual ~IOther() = default;
};

TEST(Inject, ARefusedRegistrationLeavesNothingBehind) {
    MoxInjectContainer c;
    c.RegisterSingleton<ServiceA>();
    EXPECT_EQ(MessageOf([&] { c.RegisterSingleton<IService, ServiceA>(); }), "Register type is failed!");
    // The interface must not stay known after its implementation was refused; otherwise the
    // Resolve below would fail with a different message.
    EXPECT_FALSE(c.IsRegistered(typeid(IService)));
    EXPECT_EQ(MessageOf([&] { c.Resolve<IService>(); }), "The type `IService` is not registered.");
}

// Singletons that need each other, and a type that needs itself, would be made without end.
struct LoopB;
// `alive` goes up in the constructor and down in the destructor, so a test can tell whether an
// instance made during a failed request was destroyed again.
struct LoopA {
    LoopB* other = nullptr;
    static inline int alive = 0;
    LoopA() { ++alive; }
    ~LoopA() { --alive; }
    static void DeclareFields(platform::Fields<LoopA>& f) { f.Add("other", &LoopA::other).Inject(); }
};
struct LoopB {
    LoopA* other = nullptr;
    static void DeclareFields(platform::Fields<LoopB>& f) { f.Add("other", &LoopB::other).Inject(); }
};
struct Self {
    Self* next = nullptr;
    static void DeclareFields(platform::Fields<Self>& f) { f.Add("next", &Self::next).Inject(); }
};

TEST(Inject, CyclesAreReportedWithTheirTypesAndFailCleanly) {
    MoxInjectContainer c;
    c.RegisterSingleton<LoopA>();
    c.RegisterSingleton<LoopB>();
    // The path starts at the requested type and ends at the first one met twice; asking for LoopB
    // below therefore gives the same loop starting from LoopB.
    const std::string expected = "Circular injection: `LoopA` -> `LoopB` -> `LoopA`.";
    EXPECT_EQ(MessageOf([&] { c.Resolve<LoopA>(); }), expected);
    // Nothing was kept half-made: the same request fails the same way again.
    EXPECT_EQ(MessageOf([&] { c.Resolve<LoopA>(); }), expected);
    EXPECT_EQ(LoopA::alive, 0);
    EXPECT_EQ(MessageOf([&] { c.Resolve<LoopB>(); }), "Circular injection: `LoopB` -> `LoopA` -> `LoopB`.");

    // Registered as a fresh instance per request, so each Self would need another new Self; the
    // cycle has to be caught without a shared instance.
    c.Register<Self>();
    EXPECT_EQ(MessageOf([&] { c.Resolve<Self>(); }), "Circular injection: `Self` -> `Self`.");
}

TEST(Inject, TheBootstrapperMakesTheContainerWhenItsObjectIsCreated) {
    // The world and the injector are global, so both are cleared first; the throw below confirms
    // that no container exists before Boot is added.
    platform::World::Current().Reset();
    MoxInject::Reset();
    Plain plain;
    EXPECT_THROW(MoxInject::Inject(&plain), MoxInjectException);
    // Adding the component is enough to build the container: no frame or start pass runs before
    // the injector is checked.
    platform::World::Current().CreateObject("Game")->AddComponent<Boot>();
    ASSERT_NE(MoxInject::Injector(), nullptr);
    auto* needy = platform::World::Current().CreateObject("n")->AddComponent<Needy>();
    MoxInject::InjectMono(needy);
    ASSERT_NE(needy->service, nullptr);
    // An Id of 1 means ServiceA: the first registration in Boot survives the conflict caused by
    // the second.
    EXPECT_EQ(needy->service->Id(), 1);
    MoxInject::Reset();
    platform::World::Current().Reset();
}

}  // namespace
