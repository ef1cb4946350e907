#include "items/ShopSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "items/ItemDetailText.h"
#include "missions/MissionSystem.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "shell/Lookups.h"
#include "support/CombatFixture.h"
#include "support/ItemsFixture.h"
#include "world/OnTriggerAction.h"

namespace brivell {
namespace {

using test::CombatFixture;

// A shop with three wares: a sword (slot 0), a potion (slot 1) and a mission ware (slot 2)
// that raises counter 8, and purchase sounds picked by the scripted draw.
class ShopSystemTest : public CombatFixture {
protected:
    static constexpr int FillerId = 1;
    static constexpr int SwordId = 5;
    static constexpr int PotionId = 6;
    static constexpr int StickId = 7;
    static constexpr int SwordSlot = 0;
    static constexpr int PotionSlot = 1;
    static constexpr int StickSlot = 2;
    static constexpr int StickCounter = 8;

    SceneObject& shopPanel = scene.Create("shop", std::string(tags::Shop));
    ShopSystem& shop = shopPanel.Add<ShopSystem>();
    SoundSource& sound = shopPanel.Add<SoundSource>();

    ShopSystemTest() {
        for (int id : {FillerId, SwordId, PotionId, StickId})
            Prototype(id);
        shop.eq = &panel;
        shop.itemId = {SwordId, PotionId, StickId};
        shop.priceToId = {120, 100, 30};
        shop.priceAterSale.assign(shop.priceToId.size(), 0);
        for (size_t slot = 0; slot < shop.priceToId.size(); ++slot)
            shop.pricesText.push_back(
                &Child<TextLabel>("price" + NumberText(int(slot)), shopPanel));
        shop.whatIsMissionRelated = {StickSlot};
        shop.whatProgressItGives = {StickCounter};
        shop.SFXsound = &sound;
        shop.audioClips = {"coins0", "coins1"};
        shop.eqIsFull = &Hidden("eqIsFull", &shopPanel);
        shop.buyButton = &Child<Button>("buy", shopPanel);
        shop.buyButton->onClick.Bind(shop, &ShopSystem::BuyItem);
        shop.itemDetails = &Hidden("details", &shopPanel);
        shop.itemImage = &Child<Image>("icon", *shop.itemDetails);
        shop.itemParameters = &Child<TextLabel>("rows", *shop.itemDetails);
        shop.itemDetailName = &Child<TextLabel>("name", *shop.itemDetails);
    }

    void Frame() { scene.RunFrame(Scene::PhysicsStep); }

    // Chooses a slot and presses the buy button, the frame before having shown the prices.
    void Buy(int slot) {
        Frame();
        shop.ShowDetails(slot);
        shop.buyButton->Click();
    }

    void Hold(int place, int id) { test::HoldInBag(eq, place, id); }

    // Every bag place holds the filler, but `freePlaces` of the last ones.
    void FillBag(int freePlaces = 0) {
        for (int place = 7; place < EqSystem::PlaceCount - freePlaces; ++place)
            Hold(place, FillerId);
    }

    int Held(int id) const {
        const std::string suffix = "|" + NumberText(id);
        int count = 0;
        for (const std::string& entry : eq.eqIds) {
            if (entry.size() > suffix.size() &&
                entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
                ++count;
        }
        return count;
    }
};

// The label shows the list price lowered by charisma percent, in whole hundredths; a purchase
// needs and takes exactly the price the label shows.
struct PriceCase {
    const char* name;
    float listPrice;
    int charisma;
    float coins;
    const char* label;
    bool bought;
    float coinsLeft;
    friend void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }
};

class ShopPriceTest : public ShopSystemTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPriceTest, LabelAndPurchaseUseThePriceAfterTheDiscount) {
    const PriceCase& c = GetParam();
    shop.priceToId[SwordSlot] = c.listPrice;
    player.charyzma = c.charisma;
    player.coins = c.coins;

    Buy(SwordSlot);

    EXPECT_EQ(shop.pricesText[SwordSlot]->text, c.label);
    EXPECT_EQ(Held(SwordId), c.bought ? 1 : 0);
    EXPECT_EQ(sound.playRequests, c.bought ? 1 : 0);
    EXPECT_FLOAT_EQ(player.coins, c.coinsLeft);
    EXPECT_GE(shop.priceAterSale[SwordSlot], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, ShopPriceTest,
    testing::Values(PriceCase{"NoCharisma", 120, 0, 120, "120", true, 0},
                    PriceCase{"AQuarterOff", 120, 25, 95, "90", true, 5},
                    PriceCase{"TenPercentOff", 50, 10, 45, "45", true, 0},
                    PriceCase{"OneCoinShort", 120, 0, 119, "120", false, 119},
                    // p - p * 0.01 in single precision is 6.93f; p * (1 - 0.01) is above it.
                    PriceCase{"RuleOrderOneUlpBelow", 7, 1, 6.93f, "6.93", true, 0},
                    // In single precision 53 - 53 * 0.08 is 48.760002, above a purse of 48.76.
                    PriceCase{"ThePriceAsItsLabelShowsIt", 53, 8, 48.76f, "48.76", true, 0},
                    PriceCase{"FullDiscountGivesItAway", 100, 100, 0, "0", true, 0},
                    // A discount past 100 % would make the ware pay the player.
                    PriceCase{"NeverBelowZero", 100, 150, 3, "0", true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopSystemTest, PricesFollowCharismaWhileTheShopIsOpen) {
    Frame();
    EXPECT_EQ(shop.pricesText[PotionSlot]->text, "100");
    player.charyzma = 20;
    Frame();
    EXPECT_EQ(shop.pricesText[PotionSlot]->text, "80");
    EXPECT_EQ(shop.priceAterSale[PotionSlot], 80);
}

// Before a tap, a price the purse does not reach reads in its own colour; the label's number
// stays as it is.
TEST_F(ShopSystemTest, APriceTheCoinsDoNotReachIsShownInItsOwnColour) {
    shop.affordableColor = {1, 1, 1, 1};
    shop.tooDearColor = {1, 0, 0, 1};
    player.coins = 100;
    Frame();
    EXPECT_EQ(shop.pricesText[SwordSlot]->color, shop.tooDearColor);
    EXPECT_EQ(shop.pricesText[PotionSlot]->color, shop.affordableColor);
    EXPECT_EQ(shop.pricesText[SwordSlot]->text, "120");
    player.coins = 120;
    Frame();
    EXPECT_EQ(shop.pricesText[SwordSlot]->color, shop.affordableColor);
}

TEST_F(ShopSystemTest, TooFewCoinsBuysNothingSilently) {
    player.coins = 29;
    Buy(StickSlot);
    Buy(PotionSlot);
    EXPECT_EQ(player.coins, 29);
    EXPECT_EQ(missions.progress[StickCounter], 0);
    EXPECT_EQ(Held(PotionId), 0);
    EXPECT_EQ(sound.playRequests, 0);
    EXPECT_FALSE(shop.eqIsFull->activeSelf());
}

TEST_F(ShopSystemTest, AMissionWareRaisesItsCounterInsteadOfFillingTheBag) {
    player.coins = 50;
    device.random.Push(0.6f);  // the second of two clips
    Buy(StickSlot);
    EXPECT_EQ(missions.progress[StickCounter], 1);
    EXPECT_EQ(Held(StickId), 0);
    EXPECT_EQ(mapSize.knownItems[StickId], 0);
    EXPECT_FLOAT_EQ(player.coins, 20);
    EXPECT_EQ(sound.clip, "coins1");
    EXPECT_EQ(sound.playRequests, 1);
}

TEST_F(ShopSystemTest, OpeningWithAFullBagTurnsBuyingOff) {
    FillBag();
    shop.GetEqInfo();
    EXPECT_FALSE(shop.buyButton->interactable);
    EXPECT_TRUE(shop.eqIsFull->activeSelf());

    // With a place free again the next opening turns buying on; the notice is left as it is.
    eq.eqIds[0].clear();
    eq.UpdateItems();
    shop.GetEqInfo();
    EXPECT_TRUE(shop.buyButton->interactable);
}

TEST_F(ShopSystemTest, TheLastFreePlaceEndsBuyingAndAFurtherPurchaseIsRefusedUnpaid) {
    FillBag(1);
    player.coins = 1000;
    shop.GetEqInfo();
    ASSERT_TRUE(shop.buyButton->interactable);

    Buy(PotionSlot);
    EXPECT_EQ(Held(PotionId), 1);
    EXPECT_FLOAT_EQ(player.coins, 900);
    EXPECT_FALSE(shop.buyButton->interactable);
    EXPECT_TRUE(shop.eqIsFull->activeSelf());

    // Even when reached past the disabled button, a full bag takes no coins and loses nothing.
    shop.eqIsFull->SetActive(false);
    shop.BuyItem();
    EXPECT_FLOAT_EQ(player.coins, 900);
    EXPECT_EQ(Held(PotionId), 1);
    EXPECT_FALSE(eq.itemDropped->activeSelf());
    EXPECT_TRUE(shop.eqIsFull->activeSelf());
    EXPECT_EQ(sound.playRequests, 1);
}

TEST_F(ShopSystemTest, DetailsShowTheBagsRowsForTheSameItem) {
    itemParameters& sword = *eq.items[1]->Get<itemParameters>();
    ASSERT_EQ(sword.Id, SwordId);
    sword.add_ad = 4.5f;
    sword.add_charyzma = 2;
    sword.xpBoostPercent = 10;
    sword.xpBoostTimeInSec = 600;
    sword.isCommented = true;
    sword.commentStr = {"stara", "old"};
    Hold(12, SwordId);
    eq.ShowDetails(12);

    shop.ShowDetails(SwordSlot);

    EXPECT_EQ(shop.ChoosenId, SwordSlot);
    EXPECT_TRUE(shop.itemDetails->activeSelf());
    EXPECT_EQ(shop.itemImage->sprite, Icon(SwordId));
    EXPECT_EQ(shop.itemDetailName->text, "en5");
    EXPECT_EQ(shop.itemParameters->text, eq.detailItem->text);
    EXPECT_EQ(shop.itemParameters->text,
              "1. t3=4.5\n2. t9=2\n3. t12=10t46=600s<i><color=#d4d4d4>old</color></i>");
}

TEST_F(ShopSystemTest, AWareWithoutAPrototypeKeepsThePreviousDetails) {
    shop.ShowDetails(PotionSlot);
    shop.itemId[SwordSlot] = 98;
    shop.ShowDetails(SwordSlot);
    EXPECT_EQ(shop.ChoosenId, SwordSlot);
    EXPECT_EQ(shop.itemDetailName->text, "en6");
}

// The default world: a stall in each land of lands.json that has one, opening a panel tagged as
// a shop with the land's wares; the walking stick's button is the one the missions switch.
TEST(DefaultShopsTest, EachStallOpensItsLandsWares) {
    HeadlessPlatform device;
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    const std::unique_ptr<Scene> game = MakeGame(device.platform(), content);
    int stalls = 0;
    for (const LandDef& land : content.lands) {
        for (size_t i = 0; i < land.shops.size(); ++i, ++stalls) {
            const std::string path =
                "World/Land" + std::to_string(land.id) + "/Stall" + std::to_string(i);
            SCOPED_TRACE(path);
            const SceneObject* stall = game->FindByPath(path);
            ASSERT_NE(stall, nullptr);
            const auto& zone = *stall->Get<OnTriggerAction>();
            EXPECT_EQ(zone.whatTrigger, OnTriggerAction::ShopZone);
            EXPECT_EQ(zone.shop->tag, tags::Shop);
            const ShopSystem& shop = *zone.shop->Get<ShopSystem>();
            ASSERT_EQ(shop.itemId.size(), land.shops[i].wares.size());
            for (size_t slot = 0; slot < shop.itemId.size(); ++slot) {
                const WareDef& ware = land.shops[i].wares[slot];
                EXPECT_EQ(shop.itemId[slot], ware.item);
                EXPECT_EQ(shop.priceToId[slot], ware.price);
                if (ware.stick) {
                    EXPECT_EQ(FindMissions(*game).stickBuyButton,
                              zone.shop->FindChild("Ware" + std::to_string(slot))->Get<Button>());
                }
            }
        }
    }
    EXPECT_GE(stalls, 2);
    EXPECT_NE(FindMissions(*game).stickBuyButton, nullptr);
}

}  // namespace
}  // namespace brivell
