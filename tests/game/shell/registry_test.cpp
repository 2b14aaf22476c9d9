// The controller registry (Menu), the services scenario and the view factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/mox_engine.h"
#include "game/shell/menu.h"
#include "game/shell/object_factory.h"
#include "game/shell/service.h"
#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "tests/support/log_capture.h"

using namespace quarrow;
using moxwork::core::ISystem;
using moxwork::core::MoxEngine;

namespace {

// Drives a Menu scenario through creating, finding and destroying controllers, then checks a
// second scenario of plain systems and the building of views from resources. The probe classes
// append to this shared log from their engine hooks, so the tests read the order of calls from one
// list. Registry::SetUp shuts the engine down and resets the world before it clears the log and
// adds a new Menu. Factory runs that same set-up first and then points the resource root at the
// repository's assets.
std::vector<std::string> gLifeCycle;

// The hooks log the virtual Name() with a suffix, so a derived probe overrides just the name and
// ControllerB logs "B.Added".
class BaseController : public IController, public ISystem {
public:
    void Show() override { gLifeCycle.push_back(Name() + ".Show"); }
    void Hide() override { gLifeCycle.push_back(Name() + ".Hide"); }
    void AddedToEngine() override { gLifeCycle.push_back(Name() + ".Added"); }
    void RemovedFromEngine() override { gLifeCycle.push_back(Name() + ".Removed"); }
    virtual std::string Name() const { return "Base"; }
};
class ControllerA : public BaseController {
public:
    // Draws the next number as the object is built: with the counter at 0 the first is A1 and the
    // second A2, whatever is created between them.
    int id = ++_count;
    std::string Name() const override { return "A" + std::to_string(id); }
    static inline int _count = 0;
};
class ControllerB : public BaseController {
public:
    std::string Name() const override { return "B"; }
};
class SelfRemoving : public BaseController, public moxwork::core::IExecuteSystem {
public:
    Menu* menu = nullptr;
    // Removes this object while the engine is still running its Execute, so menu has to be set
    // before the first pass.
    void Execute() override { menu->DestroyController<SelfRemoving>(); }
    std::string Name() const override { return "Self"; }
};
class SaveLike : public ISystem {
public:
    void AddedToEngine() override { gLifeCycle.push_back("Save.Added"); }
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        MoxEngine::Shutdown();
        platform::World::Current().Reset();
        // Cleared after the shutdown, so a line logged while old systems go away cannot reach the
        // next test.
        gLifeCycle.clear();
        // The counter is static and outlives the fixture; without the reset, "A1" would depend on
        // which tests ran before.
        ControllerA::_count = 0;
        menu = MoxEngine::Add<Menu>(0);
    }
    void TearDown() override {
        MoxEngine::Shutdown();
        platform::World::Current().Reset();
    }
    Menu* menu = nullptr;
};

TEST_F(Registry, ControllersAreAddedAtOnceInCreationOrder) {
    EXPECT_EQ(menu->Name, "Menu");
    auto* a1 = menu->Create<ControllerA>();
    auto* b = menu->Create<ControllerB>();
    auto* a2 = menu->Create<ControllerA>();
    EXPECT_EQ(gLifeCycle, (std::vector<std::string>{"A1.Added", "B.Added", "A2.Added"}));
    ASSERT_EQ(menu->Controllers().size(), 3u);
    EXPECT_EQ(menu->Controllers()[1], b);
    EXPECT_EQ(menu->Systems().size(), 3u);
    EXPECT_EQ(menu->GetController<ControllerA>(), a1);
    // ControllerB is a BaseController too, but the first match in creation order is returned.
    EXPECT_EQ(menu->GetController<BaseController>(), a1);  // derived types count
    EXPECT_TRUE(menu->ContainsController<ControllerB>());
    // The scenario's own lookup finds them too.
    EXPECT_EQ(MoxEngine::Get<Menu>()->Get<ControllerB>(), b);
    // Destroying by type takes the first match only: A1 goes, A2 is found from then on, and three
    // systems become two.
    menu->DestroyController<ControllerA>();
    EXPECT_EQ(gLifeCycle.back(), "A1.Removed");
    EXPECT_EQ(menu->GetController<ControllerA>(), a2);
    EXPECT_EQ(menu->Systems().size(), 2u);
}

TEST_F(Registry, MissingControllersAreNullAndDestroyingThemDoesNothing) {
    EXPECT_EQ(menu->GetController<ControllerB>(), nullptr);
    EXPECT_FALSE(menu->ContainsController<ControllerB>());
    menu->DestroyController<ControllerB>();
    // An empty log shows that neither the lookups nor the call created or removed anything.
    EXPECT_TRUE(gLifeCycle.empty());
}

TEST_F(Registry, AControllerMayRemoveItselfDuringThePass) {
    auto* self = menu->Create<SelfRemoving>();
    self->menu = menu;
    // Gives the list an entry behind the one that removes itself during the pass.
    menu->Create<ControllerB>();
    MoxEngine::Execute();
    EXPECT_FALSE(menu->ContainsController<SelfRemoving>());
    EXPECT_EQ(gLifeCycle.back(), "Self.Removed");
    // A second pass would reach the removed controller again if the engine still listed it.
    MoxEngine::Execute();
}

TEST_F(Registry, ServicesAreSystemsOfTheirOwnScenario) {
    auto* service = MoxEngine::Add<Service>(1);
    EXPECT_EQ(service->Name, "Service");
    SaveLike* save = service->Create<SaveLike>();
    EXPECT_EQ(gLifeCycle, (std::vector<std::string>{"Save.Added"}));
    EXPECT_EQ(service->Get<SaveLike>(), save);
}

class Factory : public Registry {
protected:
    void SetUp() override {
        // The override replaces the base set-up, so it must be called to get the clean world and
        // the Menu.
        Registry::SetUp();
        platform::Resources::SetRoot(std::string(QUARROW_SOURCE_DIR) + "/assets");
    }
};

TEST_F(Factory, CreatesUnderTheParentAndFindsTheComponentOnAChild) {
    platform::GameObject* parent = platform::GameObject::Create("UI Root");
    // The offset tells local from world placement: a view held at the world origin would have
    // local x = -5, not 0.
    parent->transform()->SetPosition({5, 0, 0});
    // The test view's root is a plain widget; its first sprite sits on a child.
    auto* sprite = ObjectFactory::Create<platform::Sprite>("UI/TestView/TestView", parent->transform());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->gameObject()->name(), "Background");
    platform::Transform* view = sprite->transform()->parent();
    EXPECT_EQ(view->parent(), parent->transform());
    EXPECT_EQ(view->localPosition(), platform::Vector3(0.0f));  // authored local placement kept
    auto* widget = ObjectFactory::Create<platform::Widget>("UI/TestView/TestView");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->transform()->parent(), nullptr);  // no parent: the scene root
}

TEST_F(Factory, AMissingResourceIsAssertedWithItsPath) {
    platform::log::SetConsoleQuiet(true);
    // Has to exist before the Create call, or the message would be missed.
    quarrow::test::LogCapture log;
    EXPECT_EQ(ObjectFactory::Create<platform::Widget>("UI/NoSuchView/NoSuchView"), nullptr);
    platform::log::SetConsoleQuiet(false);
    EXPECT_TRUE(log.Has("UI/NoSuchView/NoSuchView")) << log.All();
    EXPECT_TRUE(log.Has("[ObjectFactory]")) << log.All();
}

}  // namespace
