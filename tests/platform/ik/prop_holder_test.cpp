// Holding props: picking up under the hand at the hold placement, dropping back where it came from,
// switching props and holders, and a prop authored as held from the start.
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_info.h"
#include "platform/ik/prop_holder.h"
#include "platform/runtime/application.h"
#include "tests/platform/animation/fixture.h"

namespace ik_test {
namespace {

using platform::Prop;
using platform::PropHolder;
using platform::Vector3;

// A prop that notes its pick-ups and drops, as a weapon that changes its colliders does.
class NotingProp : public Prop {
    QUARROW_TYPE(NotingProp, Prop)
public:
    std::vector<std::string> notes;

protected:
    void OnPickedUp(PropHolder& aHolder) override { notes.push_back("up:" + aHolder.gameObject()->name()); }
    void OnDropped() override { notes.push_back("down"); }
};

// Gives a character a holder with its hand set, and puts an axe on a shelf away from it. No
// application runs here: picking up and dropping take effect within the call, without a frame.
class Props : public animation_test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        character = BuildCharacter();
        holder = character->AddComponent<PropHolder>();
        holder->hand = Find(character, "hips/torso/armR/forearmR");
        shelf = platform::GameObject::Create("shelf");
        shelf->transform()->SetPosition({3, 0, 0});
        axe = MakeProp("axe", 1);
    }
    // The prop starts one unit above the shelf, at (3,1,0) in the world. Its hold placement is
    // different, so a pick-up visibly changes its local values.
    NotingProp* MakeProp(const char* aName, int aType) {
        platform::GameObject* o = platform::GameObject::Create(aName, shelf->transform());
        o->transform()->SetLocalPosition({0, 1, 0});
        NotingProp* prop = o->AddComponent<NotingProp>();
        prop->propType = aType;
        prop->holdPosition = {0, -0.24f, 0.1f};
        prop->holdRotation = {90, 0, 0};
        return prop;
    }

    platform::GameObject* character = nullptr;
    PropHolder* holder = nullptr;
    platform::GameObject* shelf = nullptr;
    NotingProp* axe = nullptr;
};

TEST_F(Props, PickingUpPutsThePropInTheHandAndDroppingPutsItBack) {
    std::vector<Prop*> changes;
    holder->EventPropChanged.Subscribe([&changes](Prop* aProp) { changes.push_back(aProp); });
    holder->SetCurrentProp(axe);
    EXPECT_EQ(holder->currentProp(), axe);
    EXPECT_TRUE(axe->isPickedUp());
    EXPECT_EQ(axe->holder(), holder);
    EXPECT_EQ(axe->transform()->parent(), holder->hand.Get());
    // The hold position is taken over as the local position under the hand, whatever the prop had
    // on the shelf.
    EXPECT_EQ(axe->transform()->localPosition(), Vector3(0, -0.24f, 0.1f));
    EXPECT_NEAR(platform::RotationToEuler(axe->transform()->localRotation()).x, 90.0f, 1e-3f);

    character->transform()->SetPosition({0, 0, 5});  // it goes where the hand goes
    const Vector3 inHand = axe->transform()->position();
    // The character moved 5 along z and the hand is close to its body, so a prop left behind would
    // fail this bound.
    EXPECT_GT(inHand.z, 4.5f);

    holder->SetCurrentProp(nullptr);
    EXPECT_FALSE(axe->isPickedUp());
    EXPECT_EQ(holder->currentProp(), nullptr);
    // The former parent comes back but the former place does not: the prop keeps its world
    // position, so its local position under the shelf is new.
    EXPECT_EQ(axe->transform()->parent(), shelf->transform());
    EXPECT_LT(glm::length(axe->transform()->position() - inHand), 1e-5f);  // dropped where it was
    EXPECT_EQ(axe->notes, (std::vector<std::string>{"up:character", "down"}));
    // The event passes the prop now held, and null when the hand becomes empty.
    EXPECT_EQ(changes, (std::vector<Prop*>{axe, nullptr}));
}

TEST_F(Props, SwitchingPropsAndHolders) {
    NotingProp* club = MakeProp("club", 2);
    holder->SetCurrentProp(axe);
    // Taking a second prop drops the first; no explicit drop is needed in between.
    holder->SetCurrentProp(club);
    EXPECT_FALSE(axe->isPickedUp());
    EXPECT_EQ(holder->currentProp()->propType, 2);

    platform::GameObject* other = BuildCharacter("other");
    PropHolder* otherHolder = other->AddComponent<PropHolder>();
    // A prop has one holder at a time, so the new one taking it also empties the old one.
    otherHolder->SetCurrentProp(club);  // taken out of the first hand
    EXPECT_EQ(holder->currentProp(), nullptr);
    EXPECT_EQ(club->holder(), otherHolder);
    EXPECT_EQ(club->transform()->parent(), other->transform());  // no hand: the holder itself
    // The order matters to subclasses: the drop from the old holder is reported before the pick-up
    // by the new one, so state changed in OnPickedUp can be undone first.
    EXPECT_EQ(club->notes, (std::vector<std::string>{"up:character", "down", "up:other"}));

    // Destroying the held prop leaves an empty hand.
    platform::World::Current().DestroyImmediate(club->gameObject());
    // The holder must not hand out a pointer to the destroyed prop; it reads as empty although
    // nobody called SetCurrentProp.
    EXPECT_EQ(otherHolder->currentProp(), nullptr);
    EXPECT_FALSE(otherHolder->HasProp());
}

TEST_F(Props, AnAuthoredPropIsHeldFromTheStart) {
    // Unlike the other tests this one needs an application, because an authored prop is picked up
    // when a frame runs.
    platform::Application app;
    platform::GameObject* guard = BuildCharacter("guard");
    PropHolder* guardHolder = guard->AddComponent<PropHolder>();
    platform::GameObject* baton = platform::GameObject::Create("baton");
    baton->AddComponent<Prop>();
    // Writes the field by name, as loading does, with the scene path of the baton instead of a
    // pointer. SetCurrentProp is never called.
    ASSERT_TRUE(platform::SetField(*guardHolder, "currentProp", platform::Json("/baton")));
    app.Frame(0.02f);
    ASSERT_NE(guardHolder->currentProp(), nullptr);
    EXPECT_TRUE(guardHolder->currentProp()->isPickedUp());
    // No hand was assigned to this holder, so the prop hangs on the guard itself.
    EXPECT_EQ(baton->transform()->parent(), guard->transform());
}

}  // namespace
}  // namespace ik_test
