// The fading notices: what each action tells, in the player's language, and how a notice goes.

#include "shell/FadingNotices.h"

#include <gtest/gtest.h>

#include "items/ThrowAwayQuestion.h"
#include "platform/Button.h"
#include "platform/Widgets.h"
#include "support/TimersFixture.h"

namespace brivell {
namespace {

using test::TimersFixture;

class FadingNoticesTest : public TimersFixture {
protected:
    // Base classes are constructed before members, so the controller is ready when this reference
    // is bound. The panel must stay declared after notices, because it is read through it.
    FadingNotices& notices = *controller.Get<FadingNotices>();
    SceneObject& panel = *notices.panel;

    // Text left in the label of a hidden panel does not count as told, so an empty result means
    // that no notice is on show.
    std::string Told() const { return panel.activeSelf() ? notices.label->text : ""; }
    // Holds the item in the place, as a loaded save would.
    void Hold(int place, int id) {
        // An entry reads "place|id": item 5 in place 10 is written as "10|5". UpdateItems follows,
        // so that the new entry is taken up.
        eq.eqIds[place] = NumberText(place) + "|" + NumberText(id);
        eq.UpdateItems();
    }
    std::string IdText(int place) const {
        // The bar belongs to the prefix, or a search for place 1 would also match "10|5". A place
        // without an entry and one whose id part is empty both give an empty string.
        const std::string prefix = NumberText(place) + "|";
        for (const std::string& entry : eq.eqIds) {
            if (entry.starts_with(prefix)) return entry.substr(prefix.size());
        }
        return "";
    }
    itemParameters& Equipment(int id, int eqPlace) {
        itemParameters& item = CatalogueItem(id);
        item.isEquickable = true;
        item.eqPlace = eqPlace;
        return item;
    }
};

TEST_F(FadingNoticesTest, ANoticeShowsInTheLanguageFadesAndGoes) {
    notices.Tell(FadingNotices::ItemUsed, "en5");
    EXPECT_EQ(Told(), "en:notice_item_used en5");
    EXPECT_FLOAT_EQ(notices.label->color.a, 1);
    // Told in the same moment, a second notice joins the first; later, it takes its place.
    notices.Tell(FadingNotices::Escaped);
    EXPECT_EQ(Told(), "en:notice_item_used en5\nen:notice_escaped");
    Seconds(1);
    notices.Tell(FadingNotices::EscapeFailed);
    EXPECT_EQ(Told(), "en:notice_escape_failed");
    // The third notice was told at the start of this stretch, so this stops halfway through its
    // fade. The background is measured against its own full opacity, backColor.a, and not against
    // 1.
    Seconds(FadingNotices::ShownSeconds - FadingNotices::FadeSeconds / 2);
    EXPECT_GT(notices.label->color.a, 0);
    EXPECT_LT(notices.label->color.a, 1);
    EXPECT_LT(notices.back->color.a, notices.backColor.a);
    Seconds(FadingNotices::FadeSeconds);
    EXPECT_FALSE(panel.activeSelf());
    // Taps go through it to the land.
    EXPECT_FALSE(notices.back->takesTaps);

    // The language is switched between two notices, so this one must look up both its sentence and
    // the land's name anew.
    settings.languageId = test::kPolish;
    notices.TellArrival(2);
    EXPECT_EQ(Told(), "pl:notice_arrived kraina2");
}

TEST_F(FadingNoticesTest, ADeedDoneIsNamedOncePerStay) {
    notices.deedNames[10] = {"Studnia", "The well"};
    OnTriggerAction& deed = Zone(OnTriggerAction::OtherActionZone, {10, 5, 0});
    // The deed's number is the index into deedNames, where the second name of the pair is the
    // English one.
    deed.whitchProgress = 10;
    Enter(deed);
    Press();
    EXPECT_EQ(Told(), "en:notice_deed_done The well");
}

TEST_F(FadingNoticesTest, AFightThatEnergyIsShortForSaysWhatItTakesOrWhenEnergyIsBack) {
    OnTriggerAction& zone = CreatureZone({10, 5, 0});
    player.Energy = 4;
    Enter(zone);
    Press();
    EXPECT_FALSE(fight.isInFight);
    EXPECT_EQ(Told(), "en:notice_no_energy 5");

    Leave();
    player.maxEnergy = 100;
    player.Energy = 100;
    timers.RestoreEnergy();  // a rest runs, begun by an earlier fight
    player.Energy = 3;
    device.clock.Advance(60);
    // Twice the showing time clears the first notice, so the text read below can only come from
    // the second attempt.
    Seconds(2 * FadingNotices::ShownSeconds);
    Enter(zone);
    Press();
    EXPECT_EQ(Told(), "en:notice_no_energy_until 00:29:00");
}

TEST_F(FadingNoticesTest, AnEscapeSaysWhetherItWorked) {
    // The successful escape has to run first: it ends the fight, while a start during a fight
    // still going on would only empty the history.
    for (const float draw : {0.1f, 0.9f}) {  // under the chance of 50 it works
        Engage({40, 1, 0, 0, 0, 0, 0}, {100, 1, 0, 0, 0, 0, 0});
        fight.wynEscape = 50;
        StartWithPlayerFirst();
        device.random.Push(draw);
        escapeButton->Click();
        EXPECT_EQ(fight.isInFight, draw > 0.5f);
        EXPECT_EQ(Told(), draw > 0.5f ? "en:notice_escape_failed" : "en:notice_escaped");
    }
}

// After each use the details show the item where it went, or close once it is gone.
TEST_F(FadingNoticesTest, AnItemUsedPutOnOrTakenOffIsToldAndItsDetailsFollowIt) {
    CatalogueItem(5);  // a consumable
    Equipment(6, 2);
    Hold(10, 5);
    Hold(11, 6);

    eq.ShowDetails(11);
    eq.UseItem();
    EXPECT_EQ(Told(), "en:notice_item_put_on en6");
    EXPECT_TRUE(eq.details->activeSelf());
    EXPECT_EQ(eq.positionDetail, "2");
    EXPECT_EQ(eq.useBtnText->text, Text(texts::TakeOff));

    // One second apart, the notices replace each other instead of joining into two lines. UseItem
    // then acts on place 2, where the details have followed the item.
    Seconds(1);
    eq.UseItem();
    EXPECT_EQ(Told(), "en:notice_item_taken_off en6");
    EXPECT_EQ(eq.positionDetail, "7");  // the lowest free bag place
    EXPECT_EQ(eq.useBtnText->text, Text(texts::Use));

    Seconds(1);
    eq.ShowDetails(10);
    eq.UseItem();
    EXPECT_EQ(Told(), "en:notice_item_used en5");
    EXPECT_FALSE(eq.details->activeSelf());
}

TEST_F(FadingNoticesTest, ThrowingAwayAsksFirstNamingTheItemAndItsCoins) {
    itemParameters& knife = Equipment(6, 2);
    knife.add_ad = 10;
    Hold(10, 6);
    SceneObject& question = *scene.FindByPath("Canvas/ThrowAwayQuestion");
    ThrowAwayQuestion& asks = *question.Get<ThrowAwayQuestion>();
    const float coins = player.coins;

    eq.ShowDetails(10);
    scene.FindByPath("Canvas/Inventory/Details/Trash")->Get<Button>()->Click();
    EXPECT_TRUE(question.activeSelf());
    // The price comes from SaleValue() itself, so the question here and the coins paid below are
    // held to the same amount.
    EXPECT_EQ(asks.label->text, "en:throw_question en6 " + NumberText(knife.SaleValue()));
    EXPECT_EQ(IdText(10), "6");  // nothing is gone yet

    question.FindChild("No")->Get<Button>()->Click();
    EXPECT_FALSE(question.activeSelf());
    EXPECT_EQ(IdText(10), "6");

    scene.FindByPath("Canvas/Inventory/Details/Trash")->Get<Button>()->Click();
    question.FindChild("Yes")->Get<Button>()->Click();
    EXPECT_EQ(IdText(10), "");
    EXPECT_FLOAT_EQ(player.coins, coins + knife.SaleValue());
    EXPECT_FALSE(eq.details->activeSelf());
    EXPECT_EQ(Told(), "en:notice_item_thrown_away en6");
}

TEST_F(FadingNoticesTest, TheEndOfAJourneyTellsTheArrival) {
    timers.CurrentWorld = 3;
    timers.isDone = false;
    timers.DK_podroz = device.clock.Now().AddSeconds(10);
    Seconds(0.1f);
    EXPECT_EQ(Told(), "");
    // Eleven seconds pass the arrival time set ten seconds ahead; the short run of frames after it
    // lets the timers notice.
    device.clock.Advance(11);
    Seconds(0.1f);
    EXPECT_EQ(Told(), "en:notice_arrived land3");
}

// An arrival told while a person's offers are open would lie over their lines: it waits, then
// shows for its whole time once they are closed.
TEST_F(FadingNoticesTest, ANoticeWaitsWhileAnOfferIsRead) {
    ASSERT_FALSE(notices.readFirst.empty());
    SceneObject& offers = *notices.readFirst.front();
    offers.SetActive(true);
    notices.TellArrival(3);
    notices.Tell(FadingNotices::ItemUsed, "en5");
    Seconds(FadingNotices::ShownSeconds + 1);
    EXPECT_EQ(Told(), "");
    offers.SetActive(false);
    Seconds(0.1f);
    EXPECT_EQ(Told(), "en:notice_arrived land3\nen:notice_item_used en5");
    Seconds(FadingNotices::ShownSeconds - FadingNotices::FadeSeconds - 0.2);
    EXPECT_FLOAT_EQ(notices.label->color.a, 1);
    Seconds(FadingNotices::FadeSeconds + 0.3);
    EXPECT_EQ(Told(), "");
}

// The claim's button pays, then says what it paid: a running boost's share included.
TEST_F(FadingNoticesTest, AClaimTellsTheExperienceAndCoinsItPaid) {
    missions.missionsProgress[0] = 5;
    missions.StartMIssion(5);
    Seconds(0.1f);
    ASSERT_TRUE(missions.isMissionDone);
    player.xpBoost = 20;
    missions.claimReward[4]->Click();
    EXPECT_EQ(missions.missionsProgress[0], 6);
    EXPECT_EQ(Told(), "en:notice_mission_rewarded 90 25");
}

// The claim's notice comes as the person's next offer takes the claimed one's place: it stands
// above the panel, clear of the new lines; a later notice is back in its usual place.
TEST_F(FadingNoticesTest, AClaimsNoticeStandsClearOfTheOfferThatFollowsIt) {
    const UiRect& notice = *panel.Get<UiRect>();
    const float usualTop = notice.y;
    missions.missionsProgress[0] = 5;
    missions.StartMIssion(5);
    Seconds(0.1f);
    missions.claimReward[4]->Click();
    const SceneObject& offers = *missions.PersonalMissions[0];
    ASSERT_TRUE(offers.activeSelf());
    const UiRect& lines = *offers.Get<UiRect>();
    ASSERT_NE(Told(), "");
    EXPECT_LE(notice.y + notice.h, lines.y);
    EXPECT_GE(notice.y, playfield::Top);  // under the HUD

    missions.HideMissionsPanel();
    Seconds(FadingNotices::ShownSeconds + 0.1);
    notices.TellArrival(3);
    EXPECT_FLOAT_EQ(notice.y, usualTop);
}

TEST_F(FadingNoticesTest, ATapOnTheEnergyRestsTimerSaysWhatItCounts) {
    timers.EnergyRestGOInfo->SetActive(true);
    timers.EnergyRestGOInfo->FindChild("Tap")->Get<Button>()->Click();
    EXPECT_EQ(Told(), "en:notice_energy_rest");
}

}  // namespace
}  // namespace brivell
