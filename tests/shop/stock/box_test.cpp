// Box: filling item by item, full and empty, picking up and dropping with physics, the open-pack button,
// walls and floor, and the refund of what is left inside when a box goes.

#include "shop/stock/box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "stock_world.h"

namespace shop {
namespace {

using test::kFrame;

// Each test drives a Box in a world that moves only when it is stepped. Boxes come from NewBox,
// empty, or from FilledBox, already holding goods. Filling is a routine started on host(), so the
// number of frames a test runs decides how far it gets. Action puts the box into
// player->currentBox, and the button clicks that follow work on that carried box and the layer
// looked at. Tests that expect a box to go hold an engine::Ref and step the world once before
// testing it.
class BoxTest : public test::StockWorld {
protected:
    void SetUp() override { Open(); }

    // Makes an empty box from the registered template. The GetComponent result is dereferenced
    // unchecked, so the template must carry a Box.
    Box& NewBox() {
        engine::GameObject& go =
            world.Instantiate(*PrefabLibrary::Of(world).Load(InteractableObject::kBoxPath));
        Box& box = *go.GetComponent<Box>();
        box.Init();
        return box;
    }
};

// A product that counts its openings; the open succeeds while `canOpen`.
class CountingPack : public Product {
    ENGINE_COMPONENT(CountingPack)
public:
    bool OpenPack() override {
        // Grows before canOpen is read, so a refused attempt counts too.
        ++opened;
        return canOpen;
    }
    int opened = 0;
    bool canOpen = true;
};

TEST_F(BoxTest, EncasementPutsOneItemEveryThreeFramesAndNamesTheKindAtTheEnd) {
    Box& box = NewBox();
    host().StartRoutine(box.Encasement(Record(ObjectType::Milk), 4));
    EXPECT_EQ(box.LiveProducts().size(), 1u) << "the first item goes in at once";
    EXPECT_TRUE(box.IsFilling());
    std::vector<std::size_t> counts;
    for (int f = 0; f < 12; ++f) {
        world.Step(kFrame);
        counts.push_back(box.LiveProducts().size());
        // The fourth item is in after the ninth step, yet the kind stays None through the
        // eleventh. The routine waits three frames after the last item as well, so four items take
        // 4 x 3 = 12 steps.
        if (f < 11) {
            EXPECT_EQ(box.boxProductType, ObjectType::None) << "frame " << f;
        }
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4}));
    EXPECT_EQ(box.boxProductType, ObjectType::Milk);
    EXPECT_FALSE(box.IsFilling());
    const auto& items = box.LiveProducts();
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->transform().parent(), box.points[i].get());
        EXPECT_EQ(items[i]->productName, "牛奶");
        EXPECT_FLOAT_EQ(items[i]->cost, 1.8f);
        EXPECT_EQ(items[i]->shelfType, DepositType::Fridge);
        EXPECT_EQ(items[i]->productLayerPrice, 0);
    }
}

TEST_F(BoxTest, FullAtTwentyWhateverTheKindAndEmptyAtNone) {
    struct Case {
        ObjectType kind;
        int count;
        bool full;
    };
    // Both kinds appear with 20 and with fewer items, so a limit that depended on the kind would
    // fail one of the rows.
    for (const Case c : {Case{ObjectType::Cereal, 20, true}, Case{ObjectType::Cereal, 12, false},
                         Case{ObjectType::Cake, 20, true}, Case{ObjectType::Cake, 6, false}}) {
        SCOPED_TRACE(c.count);
        Box& box = FilledBox(c.kind, c.count);
        EXPECT_EQ(box.GetIsFull(), c.full);
        EXPECT_FALSE(box.GetIsNull());
    }
    EXPECT_TRUE(NewBox().GetIsNull());
}

TEST_F(BoxTest, ItemsPastTheLastAnchorShareIt) {
    Box& box = NewBox();
    // Three anchors for five items: items 0 to 2 get their own, while items 3 and 4 both hang on
    // points[2].
    box.points.resize(3);
    host().StartRoutine(box.Encasement(Record(ObjectType::Flour), 5));
    world.Frames(20);
    ASSERT_EQ(box.LiveProducts().size(), 5u);
    EXPECT_EQ(box.LiveProducts()[4]->transform().parent(), box.points[2].get());
    // With more items than anchors the usable point is still the last anchor, never an index past
    // the end.
    EXPECT_EQ(box.GetUsablePointVector3(), box.points[2]->position());
}

TEST_F(BoxTest, PickUpTakesItIntoTheHandsAndDropLetsItFall) {
    Box& box = FilledBox(ObjectType::Cereal, 3);
    box.Action();
    EXPECT_EQ(player->state, PlayerState::TakeBox);
    EXPECT_EQ(player->currentBox.get(), &box);
    EXPECT_EQ(box.transform().parent(), controller->boxPoint.get());
    // With collider and gravity both off, the box neither bumps into things nor drops out of the
    // hands.
    EXPECT_FALSE(box.boxCollider->enabled());
    EXPECT_FALSE(box.rigidbody->useGravity);
    EXPECT_TRUE(ui->throwBoxButton->gameObject().activeSelf());

    // Used twice: as the place the carried box must keep, and as the height from which the fall is
    // measured.
    const engine::Vec3 held = box.transform().position();
    world.RunFor(0.5f);
    EXPECT_NEAR(engine::Vec3::Distance(box.transform().position(), held), 0, 1e-3f)
        << "a carried box stays put";

    Click("throwBoxButton");
    EXPECT_EQ(player->state, PlayerState::Default);
    EXPECT_FALSE(player->currentBox);
    EXPECT_FALSE(ui->throwBoxButton->gameObject().activeSelf());
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_TRUE(box.boxCollider->enabled());
    EXPECT_TRUE(box.rigidbody->useGravity);
    world.RunFor(0.5f);
    // At ordinary gravity half a second of free fall is about 1.2 units, so the 0.5 asked for
    // leaves a wide margin.
    EXPECT_LT(box.transform().position().y, held.y - 0.5f) << "a dropped box falls";
}

TEST_F(BoxTest, PickingUpDuringTheTutorialEndsStepTwoAndKeepsTheThrowButtonHidden) {
    engine::GameObject& guideGo = world.CreateObjectWith<engine::RectTransform>("GuideMask", canvasT);
    GuideMask& guide = guideGo.AddComponent<GuideMask>();
    // The guide is put into its running state by hand. Ten entries make the steps 1, 2 and 3 used
    // below valid indexes.
    guide._steps.resize(10);
    guide._isInitialized = true;
    guide.guideing = true;
    guide._currentStep = 1;
    Box& early = FilledBox(ObjectType::Cereal, 1);
    early.Action();
    EXPECT_EQ(guide._currentStep, 1) << "only at step 2";
    // Frees the hands for the second box. The first one survives the drop because it still holds
    // an item.
    early.CancelAction();
    guide._currentStep = 2;
    Box& box = FilledBox(ObjectType::Cereal, 1);
    box.Action();
    EXPECT_EQ(guide._currentStep, 3);
    EXPECT_FALSE(ui->throwBoxButton->gameObject().activeSelf());
    Click("throwBoxButton");  // wired all the same
    EXPECT_EQ(player->state, PlayerState::Default);
}

TEST_F(BoxTest, ActionButtonOnlyWithEmptyHands) {
    Box& lying = FilledBox(ObjectType::Cereal, 2);
    lying.selected(true);
    EXPECT_TRUE(ui->actionButton->gameObject().activeSelf());
    EXPECT_EQ(Description(), "箱子");
    lying.selected(false);
    EXPECT_FALSE(ui->actionButton->gameObject().activeSelf());

    // Another box is carried, so the refusal below comes from the player's state and not from the
    // box that is selected.
    FilledBox(ObjectType::Flour, 2).Action();
    lying.selected(true);
    EXPECT_FALSE(ui->actionButton->gameObject().activeSelf()) << "the hands are full";
}

TEST_F(BoxTest, DroppingAnEmptyBoxDestroysIt) {
    Box& box = NewBox();
    // The plain reference dangles once the box is destroyed; only the Ref may be tested
    // afterwards.
    engine::Ref<Box> handle(&box);
    box.Action();
    box.CancelAction();
    world.Step(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(player->state, PlayerState::Default);
}

TEST_F(BoxTest, ABoxStillBeingFilledIsNeverDestroyedAsEmpty) {
    Shelf& shelf = ActiveShelf("S1", DepositType::Normal, 1, 20);
    ShelfLayer& layer = *shelf.shelfLayers[0];
    Box& box = NewBox();
    engine::Ref<Box> handle(&box);
    host().StartRoutine(box.Encasement(Record(ObjectType::Cereal), 4));
    box.Action();
    LookAt(layer);
    // Leaves the box empty while its routine is still running, the one moment when emptiness must
    // not count as finished.
    Click("putInProductButton");  // the only item in so far
    EXPECT_TRUE(box.GetIsNull());
    world.Step(kFrame);
    ASSERT_TRUE(handle) << "three more paid items are still to come";
    EXPECT_EQ(player->currentBox.get(), &box);
    // The same call destroys an empty box that is not being filled.
    box.CancelAction();
    world.Step(kFrame);
    ASSERT_TRUE(handle);
    world.Frames(12);
    // Four items were ordered and one went to the shelf, so three remain. The kind is still set at
    // the end although the count dropped on the way.
    EXPECT_EQ(box.LiveProducts().size(), 3u);
    EXPECT_EQ(box.boxProductType, ObjectType::Cereal);
}

TEST_F(BoxTest, WhileFillingAnOccupiedLayerRefusesTheBox) {
    Shelf& shelf = ActiveShelf("S1", DepositType::Normal, 1, 20);
    ShelfLayer& layer = *shelf.shelfLayers[0];
    // Stocks the layer with cereal first, so that the box filled later meets an occupied layer of
    // its own kind.
    Carry(FilledBox(ObjectType::Cereal, 2));
    LookAt(layer);
    Click("putInProductButton");
    player->currentBox->CancelAction();

    Box& box = NewBox();
    host().StartRoutine(box.Encasement(Record(ObjectType::Cereal), 5));
    // Four frames are past the second item but far from the 15 that five items need, so
    // boxProductType is still None.
    world.Frames(4);
    box.Action();
    LookAt(layer);
    EXPECT_FALSE(Enabled("putInProductButton")) << "the box does not say what it holds yet";
    EXPECT_TRUE(Enabled("takeOutProductButton")) << "it is being filled with cereal";
}

TEST_F(BoxTest, TakeOutIntoAFillingBoxOfAnotherKindIsRefused) {
    Shelf& shelf = ActiveShelf("S1", DepositType::Normal, 1, 20);
    ShelfLayer& layer = *shelf.shelfLayers[0];
    Carry(FilledBox(ObjectType::Flour, 2));
    LookAt(layer);
    Click("putInProductButton");
    player->currentBox->CancelAction();

    Box& box = NewBox();
    host().StartRoutine(box.Encasement(Record(ObjectType::Cereal), 5));
    box.Action();
    LookAt(layer);
    EXPECT_FALSE(Enabled("takeOutProductButton"));
    // Goes past the disabled button and calls the layer directly: the refusal must hold in the
    // method too, or flour would end up among the cereal.
    layer.ReplaceProduct();
    world.Frames(20);
    for (const auto& item : box.LiveProducts()) EXPECT_EQ(item->objectType, ObjectType::Cereal);
}

TEST_F(BoxTest, DestroyedBoxRefundsTheCostOfWhatIsLeft) {
    Box& box = FilledBox(ObjectType::Cereal, 10);  // cost 2.5 each
    const float before = prefs->money();
    // Empties the log, so the refund message found below can come only from this destruction.
    world.log().Drain();
    world.Destroy(&box.gameObject());
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(prefs->money(), before + 25);
    EXPECT_TRUE(world.log().Contains("返还25"));
    // The refund must reach the stored value as well as the amount in memory.
    EXPECT_FLOAT_EQ(world.prefs().GetFloat("Money", 0), before + 25);
}

TEST_F(BoxTest, EndingTheSceneRefundsEveryBoxOnTheFloor) {
    FilledBox(ObjectType::Cereal, 10);
    FilledBox(ObjectType::Cereal, 10);
    // An empty box adds nothing, so the expected refund is 2 x 10 x 2.5 = 50.
    Box& emptied = NewBox();
    (void)emptied;
    const float before = prefs->money();
    ASSERT_NE(world.activeScene(), nullptr);
    world.sceneRegistry().Register("Next", [](engine::World&) {});
    world.LoadSceneNow("Next");
    // Reads the stored value, which outlasts the scene: the refunds must be written by the time
    // LoadSceneNow returns.
    EXPECT_FLOAT_EQ(world.prefs().GetFloat("Money", 0), before + 50);
}

TEST_F(BoxTest, OpeningTheLastPackDestroysTheBoxAndHidesTheButton) {
    Box& box = NewBox();
    engine::Ref<Box> handle(&box);
    engine::GameObject& pack = world.CreateObject("pack", &box.transform());
    CountingPack& counting = pack.AddComponent<CountingPack>();
    counting.objectType = ObjectType::CommonCardPack;
    // The pack goes in without Encasement, so the kind that the routine would set at its end is
    // set by hand below.
    box.products.emplace_back(&counting);
    box.boxProductType = ObjectType::CommonCardPack;

    counting.canOpen = false;
    box.selected(true);
    ASSERT_TRUE(ui->openCardPackButton->gameObject().activeSelf());
    Click("openCardPackButton");
    EXPECT_EQ(counting.opened, 1);
    EXPECT_EQ(box.LiveProducts().size(), 1u) << "a pack that did not open stays";

    counting.canOpen = true;
    Click("openCardPackButton");
    // The opened pack leaves the box before the box is destroyed; as a child it would be destroyed
    // along with it.
    EXPECT_EQ(pack.transform().parent(), nullptr);
    EXPECT_FALSE(ui->openCardPackButton->gameObject().activeSelf());
    world.Step(kFrame);
    EXPECT_FALSE(handle);
}

TEST_F(BoxTest, WallsSendTheBoxBackToThePlayerOnlyInDefaultState) {
    Box& box = FilledBox(ObjectType::Cereal, 1);
    // Far from the player, so that a move back to the controller cannot be missed.
    box.transform().SetPosition({30, 0, 30});
    engine::GameObject& wall = world.CreateObject("wall");
    wall.SetTag("Wall");
    auto& wallCollider = wall.AddComponent<engine::BoxCollider>();

    player->state = PlayerState::Counter;
    // The trigger callbacks are called directly, so the result does not depend on a physics step
    // finding the overlap.
    box.OnTriggerStay(wallCollider);
    EXPECT_EQ(box.transform().position(), (engine::Vec3{30, 0, 30})) << "nobody is walking the shop";
    player->state = PlayerState::Default;
    box.OnTriggerEnter(wallCollider);
    EXPECT_EQ(box.transform().position(), controller->transform().position());
}

}  // namespace
}  // namespace shop
