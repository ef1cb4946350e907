// Every action the player must not lose ends with a save request that stores the game as the
// action left it; the daily payout, which the next draw or any other save carries, makes none.

#include <gtest/gtest.h>

#include <string>

#include "items/ShopSystem.h"
#include "persistence/SaveRecord.h"
#include "persistence/SaveState.h"
#include "platform/Button.h"
#include "platform/NumberText.h"
#include "platform/Widgets.h"
#include "support/ItemsFixture.h"
#include "support/MissionFixture.h"

namespace brivell {
namespace {

using test::MissionFixture;

// The constructor gives these two catalogue items their effects, so the tests do not hang on what
// the default world says of them.
constexpr int PotionId = 6;
constexpr int SwordId = 5;  // worn at place 0
constexpr int SwordPlace = 0;

// The steps are public because the table of cases, which stands outside the class, takes their
// addresses. Nothing is there for actions that need no preparation, as each case must name a step
// to call.
class SaveRequestsTest : public MissionFixture {
public:
    // The actions and what each needs first.
    void Nothing() {}
    // BuyItem takes no argument: it buys the row that ShowDetails chose, here the stall's first.
    void BuyPotion() {
        shop.OnFrame();
        shop.ShowDetails(0);
        shop.BuyItem();
    }
    void HoldPotion() { Hold(7, PotionId); }
    void UsePotion() { Use(7); }
    void HoldSword() { Hold(8, SwordId); }
    void PutOnSword() { Use(8); }
    // Puts the sword straight into the place it is worn at, so that taking it off is the only
    // action measured.
    void WearSword() { Hold(SwordPlace, SwordId); }
    // Taking off puts the item back into the bag, which saves before the statistics go back.
    void TakeOffSword() { Use(SwordPlace); }
    void Accept() { missions.StartMIssion(1); }
    // Sets the mission as done by hand instead of playing it to its goal, so that Claim has
    // something to pay.
    void AcceptAndMeet() {
        Accept();
        missions.isMissionDone = true;
    }
    void Claim() { missions.FinishMission(1); }
    void Cancel() { missions.CancelMission(); }
    // Sets the flag that the daily payout sets, so the draw finds today's mission already paid.
    void PayToday() { missions.isMissionClimed = true; }
    void Draw() { missions.StartDayMission(); }

protected:
    // Members are initialised in the order they are declared, after the base fixture: the panel
    // needs the scene, and the shop needs the panel.
    SceneObject& shopPanel = scene.Create("shop", std::string(tags::Shop));
    ShopSystem& shop = shopPanel.Add<ShopSystem>();

    // The sword's bonuses make putting it on and taking it off change the statistics too, not just
    // the bag.
    SaveRequestsTest() {
        itemParameters& potion = CatalogueItem(PotionId);
        potion.add_HP = 10;
        itemParameters& sword = CatalogueItem(SwordId);
        sword.isEquickable = true;
        sword.eqPlace = SwordPlace;
        sword.add_ad = 4;
        sword.add_total_HP = 10;
        MakeShop();
        player.coins = 500;
        // A draw for the purchase's sound and three for a daily draw.
        for (float draw : {0.1f, 0.1f, 0.1f, 0.1f})
            device.random.Push(draw);
    }

    // A stall with the potion for 40 coins.
    void MakeShop() {
        shop.eq = &panel;
        // These lists run side by side, one entry for each row of the stall, so a further item
        // needs an entry in each.
        shop.itemId = {PotionId};
        shop.priceToId = {40};
        shop.priceAterSale = {0};
        shop.pricesText = {&Child<TextLabel>("price", shopPanel)};
        shop.SFXsound = &shopPanel.Add<SoundSource>();
        shop.audioClips = {"coins"};
        shop.eqIsFull = &Hidden("eqIsFull", &shopPanel);
        shop.buyButton = &Child<Button>("buy", shopPanel);
        // Must be set before the lines below, which hang their widgets under it.
        shop.itemDetails = &Hidden("details", &shopPanel);
        shop.itemImage = &Child<Image>("icon", *shop.itemDetails);
        shop.itemParameters = &Child<TextLabel>("rows", *shop.itemDetails);
        shop.itemDetailName = &Child<TextLabel>("name", *shop.itemDetails);
    }

    void Hold(int place, int id) { test::HoldInBag(eq, place, id); }

    // UseItem acts on the place shown last. The same two calls put an item on from the bag or take
    // it off from the place it is worn at.
    void Use(int place) {
        eq.ShowDetails(place);
        eq.UseItem();
    }

    std::string Stored() const { return device.prefs.GetString("mainSave"); }
    // Builds the record from the scene as it stands, without reading the store, so a difference
    // from Stored means a change that no save has caught.
    std::string Live() { return WriteRecord(CaptureState(*SavedParts::Find(scene), device.clock)); }
};

struct ActionCase {
    const char* name;
    void (SaveRequestsTest::*prepare)();  // before the save the action is measured from
    void (SaveRequestsTest::*act)();
};

// Adds the parameter to the plain fixture, which the TEST_F below uses without one.
class SaveRequestsActions : public SaveRequestsTest,
                            public testing::WithParamInterface<ActionCase> {};

// The save after the preparation sets the baseline, whether or not the preparation saved by
// itself. An action that makes no request leaves the old text in the store, which then differs
// from Live. The first check catches an action that did nothing, for which the second would pass
// as well.
TEST_P(SaveRequestsActions, StoreTheGameAsTheActionLeftIt) {
    (this->*GetParam().prepare)();
    settings.SaveGame();
    const std::string before = Stored();
    (this->*GetParam().act)();
    EXPECT_NE(Live(), before) << "the action changed nothing to keep";
    EXPECT_EQ(Stored(), Live());
}

using T = SaveRequestsTest;
// Claiming and cancelling need an accepted mission, and claiming needs it done too.
INSTANTIATE_TEST_SUITE_P(Actions, SaveRequestsActions,
                         testing::Values(ActionCase{"Purchase", &T::Nothing, &T::BuyPotion},
                                         ActionCase{"UsingAnItem", &T::HoldPotion, &T::UsePotion},
                                         ActionCase{"PuttingOn", &T::HoldSword, &T::PutOnSword},
                                         ActionCase{"TakingOff", &T::WearSword, &T::TakeOffSword},
                                         ActionCase{"AcceptingAMission", &T::Nothing, &T::Accept},
                                         ActionCase{"ClaimingAMission", &T::AcceptAndMeet,
                                                    &T::Claim},
                                         ActionCase{"CancellingAMission", &T::Accept, &T::Cancel},
                                         ActionCase{"TheDailyDraw", &T::PayToday, &T::Draw}),
                         [](const auto& info) { return std::string(info.param.name); });

// Today's counter is set to its goal, so the next frame pays out. Live then differs from the
// baseline while the store still holds it. A save request in that frame would make the store
// differ too.
TEST_F(SaveRequestsTest, TheDailyPayoutMakesNoSaveRequest) {
    missions.missionDayliProgress[missions.TodaysMissionId] =
        missions.missionGoal[missions.TodaysMissionId];
    settings.SaveGame();
    const std::string before = Stored();
    Frame();
    ASSERT_TRUE(missions.isMissionClimed);
    EXPECT_NE(Live(), before);
    EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace brivell
