// The front end headless on SDL's offscreen driver: a small land and interface drawn to PNGs in
// a folder of the run's own and read back, taps, keys and the label cache; then the real game's
// taps and keys.

#include "app/render/FrontEnd.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "combat/Fight.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Headless.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "scene/ScenePaths.h"
#include "scene/UiKit.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "support/TempFolder.h"
#include "world/ActionButton.h"
#include "world/PlayerWalker.h"

namespace brivell {
namespace {

struct Pixel {
    int r, g, b;
};

// The device, the window and the pictures drawn, in a temporary folder that goes with the test:
// two checkouts tested at once write pictures of their own.
class FrontEndTest : public testing::Test {
protected:
    HeadlessPlatform device;
    FrontEnd frontEnd{true, BRIVELL_SOURCE_CONTENT};

    ~FrontEndTest() override { SDL_FreeSurface(shot); }

    void Tap(Scene& scene, int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        frontEnd.Handle(event, scene);
        event.type = SDL_MOUSEBUTTONUP;
        frontEnd.Handle(event, scene);
    }
    void Press(Scene& scene, SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        frontEnd.Handle(event, scene);
    }
    // Writes the frame to the file and reads it back, for the pixels to be checked.
    void Shot(const char* name) {
        ASSERT_FALSE(shots_.path.empty()) << "no temporary folder for the pictures";
        const std::filesystem::path file = shots_.path / name;
        ASSERT_TRUE(frontEnd.SaveScreenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_FreeSurface(shot);
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    Pixel At(int x, int y) const {
        const Uint8* p = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    SDL_Surface* shot = nullptr;

private:
    test::TempFolder shots_{"brivell-frontend"};
};

// A small land and interface built by hand, to be drawn.
class FrontEndSmokeTest : public FrontEndTest {
protected:
    Scene scene{device.platform()};
    SceneObject* player = nullptr;
    SceneObject* actionButton = nullptr;
    Button* bagButton = nullptr;
    Image* hpBar = nullptr;
    TextLabel* hpText = nullptr;
    int actionClicks = 0;
    int bagClicks = 0;

    void SetUp() override {
        BuildLand();
        BuildInterface();
        scene.Begin();
    }

    void BuildLand() {
        SceneObject& land = scene.Create("land0");
        auto& map = land.Add<TileMap>();
        map.legend = {{'g', "tile_grass"}, {'f', "tile_flowers"}, {'p', "tile_path"},
                      {'w', "tile_water"}, {'t', "tile_tree"},    {'h', "tile_house"},
                      {'W', "tile_wall"},  {'D', "tile_door"},    {'o', "tile_window"},
                      {'s', "tile_sand"}};
        map.rows = {
            "tttttttttttppttttttttttt", "tggggggggggppggggggggggt", "tgfgggfggggppgggfgftgggt",
            "tgghhhhggggppggghhhhgggt", "tgghhhhggggppggghhhhgggt", "tggWoDWggfgppggfWDoWgggt",
            "tfppppppppppppppppppppgt", "tgppppppppppppppppppppgt", "tggggggggggppggggggggggt",
            "tggfgggggggppgggssssgggt", "tggggggfgggppggswwwwsggt", "tggggggggggppggswwwwsfgt",
            "tgtgggggfggppggswwwwsggt", "tggggggggggppgggssssgggt", "tgfggggggggppggggggggggt",
            "tggggtgggggppgggfggggggt", "tggggggggggppggggggggggt", "tgfggggggggppggggggfgggt",
            "tggggggggggppggggggggggt", "tggggggggggppggggggggggt", "tttttttttttppttttttttttt"};
        auto put = [&](const char* name, const char* sprite, float x, float y) -> SceneObject& {
            SceneObject& object = scene.Create(name, "", &land);
            object.position = {x, y, 0};
            object.Add<SpriteRenderer>().sprite = sprite;
            return object;
        };
        player = &put("player", "player", 12, 9.5f);
        player->tag = tags::Player;
        put("worm", "creature_dzdzownica", 8.5f, 8.5f);
        put("ant", "creature_mrowka", 15.5f, 7.5f);
        put("beetle", "creature_zuk", 17.5f, 5.5f);
        put("fly", "creature_mucha", 6.5f, 4.5f);
        put("wasp", "creature_osa", 9.5f, 3.5f);
        put("person", "person", 14.5f, 13.5f);
        put("stall", "shop_stall", 8.5f, 13.5f);
        put("well", "deed_well", 5.5f, 11.5f);
        put("sign", "road_sign", 13.5f, 2.5f);
        put("chest", "deed_chest", 3.5f, 6.5f);
        put("wolf", "creature_wilk", 17.5f, 10.5f).Get<SpriteRenderer>()->flipX = true;
        put("nothing", "no_such_sprite", 4.5f, 2.5f);
    }

    SceneObject& Rect(const char* name, SceneObject* parent, float x, float y, float w, float h,
                      const char* tag = "") {
        SceneObject& object = UiKit(scene).Rect(parent, name, {x, y, w, h});
        object.tag = tag;
        return object;
    }
    TextLabel& Label(SceneObject& object, const char* text, int size,
                     TextLabel::Align align = TextLabel::Align::Left) {
        auto& label = object.Add<TextLabel>();
        label.text = text;
        label.fontSize = size;
        label.color = {1, 1, 1, 1};
        label.align = align;
        return label;
    }

    void BuildInterface() {
        SceneObject& hud = Rect("hud", nullptr, 0, 0, 720, 150);
        hud.Add<Image>().color = {0.16f, 0.11f, 0.07f, 0.8f};
        SceneObject& hp = Rect("hp", &hud, 20, 20, 300, 44);
        hp.Add<Image>().color = {0.3f, 0.1f, 0.08f, 1};
        SceneObject& hpFill = Rect("fill", &hp, 0, 0, 300, 44);
        hpBar = &hpFill.Add<Image>();
        hpBar->color = {0.85f, 0.2f, 0.16f, 1};
        hpBar->fillAmount = 0.73f;
        hpText = &Label(Rect("text", &hp, 0, 0, 300, 44), "73/100", 28, TextLabel::Align::Center);
        SceneObject& energy = Rect("energy", &hud, 20, 80, 300, 44);
        energy.Add<Image>().color = {0.25f, 0.22f, 0.08f, 1};
        Image& energyFill = Rect("fill", &energy, 0, 0, 300, 44).Add<Image>();
        energyFill.color = {0.95f, 0.8f, 0.2f, 1};
        energyFill.fillAmount = 0.4f;
        Label(Rect("text", &energy, 0, 0, 300, 44), "40/100", 28, TextLabel::Align::Center);
        Label(Rect("level", &hud, 350, 20, 160, 44), "Lv 7", 32);
        Rect("coin", &hud, 520, 18, 48, 48).Add<Image>().sprite = "item_coin";
        Label(Rect("coins", &hud, 576, 20, 130, 44), "125", 32);
        Label(Rect("rich", &hud, 350, 80, 360, 60),
              "<color=#d4d4d4>Pokonane</color> <i>dżdżownice</i> <color=#ffd060>3/5</color>", 24);

        SceneObject& action = Rect("action", nullptr, 572, 930, 128, 128);
        action.tag = tags::ActionButton;
        action.Add<Image>().color = {0.95f, 0.85f, 0.6f, 1};
        action.Add<Button>().onClick.AddListener(nullptr, [this] { ++actionClicks; });
        action.Add<Animator>();
        action.Add<ActionButton>();
        SceneObject& icon = Rect("icon", &action, 16, 16, 96, 96);
        icon.tag = tags::ActionIcon;
        icon.Add<Image>().sprite = "icon_fight";
        actionButton = &action;

        SceneObject& bar = Rect("bar", nullptr, 0, 1100, 720, 180);
        bar.Add<Image>().color = {0.16f, 0.11f, 0.07f, 0.9f};
        const char* icons[] = {"icon_profile", "icon_bag", "icon_journey", "icon_online",
                               "icon_settings"};
        for (int i = 0; i < 5; ++i) {
            SceneObject& slot = Rect("panel", &bar, 8 + 142.0f * i, 24, 136, 136);
            slot.Add<Image>().color = {0.93f, 0.86f, 0.7f, 1};
            Button& button = slot.Add<Button>();
            Rect("icon", &slot, 20, 20, 96, 96).Add<Image>().sprite = icons[i];
            if (i == 1) bagButton = &button;
            if (i == 4) button.interactable = false;
        }
        bagButton->onClick.AddListener(nullptr, [this] { ++bagClicks; });
    }

    void Frame() {
        scene.RunFrame(1.0f / 60);
        frontEnd.Draw(scene);
    }
    void Tap(int x, int y) { FrontEndTest::Tap(scene, x, y); }
    void Press(SDL_Keycode key) { FrontEndTest::Press(scene, key); }
};

TEST_F(FrontEndSmokeTest, DrawsTheLandAroundThePlayerThenTheInterface) {
    Frame();
    Shot("world.png");
    // The player's sprite is centred on his position: its pixel (6, 9) is his green tunic.
    const Camera& camera = frontEnd.camera();
    const int left = static_cast<int>(camera.CanvasX(12)) - 32;
    const int top = static_cast<int>(camera.CanvasY(9.5f)) - 32;
    const Pixel tunic = At(left + 6 * 4 + 2, top + 9 * 4 + 2);
    EXPECT_EQ(tunic.r, 0x3f);
    EXPECT_EQ(tunic.g, 0x8f);
    EXPECT_EQ(tunic.b, 0x4c);
    // The health bar is filled to 73 % of its 300 px: red at 200 px, its dark back at 260.
    EXPECT_GT(At(20 + 200, 24).r, 180);
    EXPECT_LT(At(20 + 260, 24).r, 100);
    // The action button starts sunk: its rectangle shows the land.
    const Pixel underAction = At(580, 1050);
    EXPECT_FALSE(underAction.r > 200 && underAction.g > 190 && underAction.b > 130);
}

// A bar of 0 / 0 (before a fight has its creature) shows empty, in a plain rectangle and in a
// sprite alike.
TEST_F(FrontEndSmokeTest, ABarWithoutANumberShowsEmpty) {
    Frame();
    Shot("bars.png");
    const Pixel coin = At(520 + 24, 18 + 24);
    hpBar->fillAmount = std::numeric_limits<float>::quiet_NaN();
    Image* coinImage = scene.FindByPath("hud/coin")->Get<Image>();
    coinImage->fillAmount = std::numeric_limits<float>::quiet_NaN();
    Frame();
    Shot("bars.png");
    EXPECT_LT(At(20 + 10, 24).r, 100);
    const Pixel empty = At(520 + 24, 18 + 24);
    EXPECT_FALSE(empty.r == coin.r && empty.g == coin.g && empty.b == coin.b);
}

TEST_F(FrontEndSmokeTest, TheCameraStopsAtTheLandsEdge) {
    player->position = {1.5f, 1.5f, 0};
    Frame();
    Shot("corner.png");
    // The land's left edge (x 0) is at the canvas's left edge, its bottom (y 0) at the bottom
    // of the playfield, over the bars at the bottom.
    EXPECT_FLOAT_EQ(frontEnd.camera().CanvasX(0), 0);
    EXPECT_FLOAT_EQ(frontEnd.camera().CanvasY(0), playfield::Bottom);
}

// The land goes on past the band's bottom edge, but nothing of it is drawn there: beside or
// through the mission strip it showed persons standing half hidden behind the strip.
TEST_F(FrontEndSmokeTest, TheLandIsSeenOnlyInItsBand) {
    player->position = {12, 18, 0};
    Frame();
    Shot("band.png");
    ASSERT_GT(frontEnd.camera().WorldAt(100, 1080).y, 0);  // there is ground at that point
    const Pixel inBand = At(100, static_cast<int>(playfield::Bottom) - 10);
    const Pixel below = At(100, static_cast<int>(playfield::Bottom) + 10);
    EXPECT_FALSE(inBand.r == 0x2b && inBand.g == 0x3a && inBand.b == 0x2a);
    EXPECT_EQ(below.r, 0x2b);
    EXPECT_EQ(below.g, 0x3a);
    EXPECT_EQ(below.b, 0x2a);
}

TEST_F(FrontEndSmokeTest, TapsClickTheButtonUnderThemAndNotDisabledOnes) {
    Frame();
    Tap(8 + 142 + 60, 1100 + 24 + 60);  // the bag's icon, over the bag button
    EXPECT_EQ(bagClicks, 1);
    Tap(8 + 142 * 4 + 60, 1100 + 24 + 60);  // the settings button is not interactable
    Tap(100, 1110);                         // the bar's backdrop
    EXPECT_EQ(bagClicks, 1);
}

TEST_F(FrontEndSmokeTest, TheActionButtonRisesOnUpAndThenTakesTaps) {
    Frame();
    Tap(636, 994);  // its rectangle while sunk is ground
    EXPECT_EQ(actionClicks, 0);

    actionButton->Get<Animator>()->SetTrigger("up");
    Frame();
    Shot("action-rising.png");
    // On its way up: the bottom of its rectangle shows it, the top not yet.
    EXPECT_GT(At(580, 1050).r, 200);
    const Pixel top = At(580, 940);
    EXPECT_FALSE(top.r > 200 && top.g > 190 && top.b > 130);
    for (int i = 0; i < 10; ++i)
        Frame();
    Shot("action.png");
    EXPECT_GT(At(580, 1050).r, 200);
    Tap(636, 994);
    EXPECT_EQ(actionClicks, 1);

    actionButton->Get<Animator>()->SetTrigger("down");
    Frame();
    Tap(636, 994);
    EXPECT_EQ(actionClicks, 1);
}

TEST_F(FrontEndSmokeTest, APlayedParticleEffectBurstsIntoSparksThatFade) {
    SceneObject& flash = Rect("flash", nullptr, 200, 400, 136, 116);
    ParticleEffect& effect = flash.Add<ParticleEffect>();
    // The first spark flies out to the right of the flash's middle (268, 458).
    auto sparkRed = [&](const char* file) {
        Shot(file);
        return At(278, 458).r;
    };
    Frame();
    const int before = sparkRed("sparks-0.png");
    ASSERT_LT(before, 200);

    effect.Play();
    Frame();
    EXPECT_GT(sparkRed("sparks-1.png"), 220);

    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(sparkRed("sparks-2.png"), before);
}

TEST_F(FrontEndSmokeTest, LabelsRenderOnlyWhenTheirTextChangesAndGoWithTheirLabel) {
    Frame();
    const int first = frontEnd.labels().renders();
    const size_t labels = frontEnd.labels().size();
    Frame();
    Frame();
    EXPECT_EQ(frontEnd.labels().renders(), first);

    hpText->text = "72/100";
    hpBar->fillAmount = 0.72f;
    Frame();
    EXPECT_EQ(frontEnd.labels().renders(), first + 1);
    hpText->color.a = 0.5f;  // fading needs no new texture
    Frame();
    EXPECT_EQ(frontEnd.labels().renders(), first + 1);
    hpText->fontSize = 0;  // drawn at the smallest size, and only once
    Frame();
    Frame();
    EXPECT_EQ(frontEnd.labels().renders(), first + 2);

    scene.Destroy(hpText->object());
    Frame();
    Frame();
    EXPECT_EQ(frontEnd.labels().size(), labels - 1);
}

// A fight's history, newest first, runs past its rectangle: the lines shown are whole ones.
TEST_F(FrontEndSmokeTest, ALongTextShowsOnlyTheWholeLinesItsRectangleHolds) {
    TextLabel& line = Label(Rect("line", nullptr, 0, 300, 720, 60), "one line", 24);
    std::string entries;
    for (int i = 0; i < 20; ++i)
        entries += "a blow of " + std::to_string(i) + "\n\n";
    TextLabel& history = Label(Rect("history", nullptr, 24, 400, 672, 250), entries.c_str(), 24);
    Frame();
    const int lineHeight = frontEnd.labels().HeightOf(line);
    ASSERT_GT(lineHeight, 0);
    const int shown = frontEnd.labels().HeightOf(history);
    EXPECT_EQ(shown % lineHeight, 0);
    EXPECT_LE(shown, 250);
    EXPECT_GT(shown + lineHeight, 250);
}

TEST_F(FrontEndSmokeTest, TheGroundIsComposedOnceAndAgainWhenItsTilesChange) {
    Frame();
    player->position.x += 0.37f;
    Frame();
    EXPECT_EQ(frontEnd.ground().compositions(), 1);
    // Row 11 from the top, column 16, is water: at world (16, 9).
    const Camera& camera = frontEnd.camera();
    const int x = static_cast<int>(camera.CanvasX(16.5f)),
              y = static_cast<int>(camera.CanvasY(9.5f));
    Shot("ground.png");
    EXPECT_GT(At(x, y).b, 150);

    TileMap* map = scene.FindByPath("land0")->Get<TileMap>();
    map->rows[11][16] = 'g';
    Frame();
    EXPECT_EQ(frontEnd.ground().compositions(), 2);
    Shot("ground.png");
    EXPECT_LT(At(x, y).b, 150);
}

TEST_F(FrontEndSmokeTest, TapsOnAScaledWindowLandOnTheCanvas) {
    SDL_Window* window = SDL_GetWindowFromID(frontEnd.windowId());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 360, 640);  // half the canvas
    Frame();
    // SDL maps a pushed event's position in place: each push gets the window position anew.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = frontEnd.windowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = (8 + 142 + 60) / 2;
        event.button.y = (1100 + 24 + 60) / 2;
        SDL_PushEvent(&event);
    }
    SDL_Event polled;
    while (SDL_PollEvent(&polled))
        frontEnd.Handle(polled, scene);
    EXPECT_EQ(bagClicks, 1);
}

// A landscape window shows the canvas at half size in its middle, with the backdrop beside it.
TEST_F(FrontEndSmokeTest, AScreenshotOfAWideWindowShowsTheCanvasBetweenBars) {
    SDL_SetWindowSize(SDL_GetWindowFromID(frontEnd.windowId()), 720, 640);
    Frame();
    Shot("wide.png");
    ASSERT_EQ(shot->w, 720);
    const Pixel bar = At(10, 320);
    EXPECT_EQ(bar.r, 0x2b);
    EXPECT_EQ(bar.g, 0x3a);
    EXPECT_EQ(bar.b, 0x2a);
    EXPECT_GT(At(180 + (20 + 100) / 2, 24 / 2).r, 180);  // the health bar, at half size
}

// The real game: the front end only turns taps and keys into the game's calls.
class GameFrontEndTest : public FrontEndTest {
protected:
    const Content content = LoadContent(BRIVELL_SOURCE_CONTENT);
    std::unique_ptr<Scene> game = MakeGame(device.platform(), content);
    SceneObject& player = FindPlayerObject(*game);
    PlayerWalker& walker = *player.Get<PlayerWalker>();
    Fight& fight = FindFight(*game);

    GameFrontEndTest() {
        // What a first start asks: the language, then the notice.
        game->FindByPath("Canvas/LanguagePicker/Polish")->Get<Button>()->Click();
        game->FindByPath("Canvas/NotificationsNotice/Ok")->Get<Button>()->Click();
        Frame();
    }

    void Frame() {
        game->RunFrame(1.0f / 60);
        frontEnd.Draw(*game);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // The canvas point of the spot so far from the player.
    void TapBeside(float dx, float dy) {
        const Camera& camera = frontEnd.camera();
        Tap(*game, static_cast<int>(std::lround(camera.CanvasX(player.position.x + dx))),
            static_cast<int>(std::lround(camera.CanvasY(player.position.y + dy))));
    }
};

TEST_F(GameFrontEndTest, ATapOnTheGroundWalksThePlayerThereAndOneOnTheInterfaceDoesNot) {
    Tap(*game, 147, 1200);  // the main panels' bar, between two buttons
    EXPECT_FALSE(walker.HasWalkTarget());
    const Vec3 start = player.position;
    TapBeside(2, 0);
    ASSERT_TRUE(walker.HasWalkTarget());
    Frames(60);
    EXPECT_FALSE(walker.HasWalkTarget());
    EXPECT_NEAR(player.position.x, start.x + 2, 2 * PlayerWalker::ArrivalDistance);
    EXPECT_NEAR(player.position.y, start.y, 2 * PlayerWalker::ArrivalDistance);
}

TEST_F(GameFrontEndTest, TheActionKeysPressTheActionButtonWhileItIsUpAndTapsGoThroughItDown) {
    SceneObject& button = *game->FindWithTag(tags::ActionButton);
    int clicks = 0;
    button.Get<Button>()->onClick.AddListener(nullptr, [&clicks] { ++clicks; });
    Press(*game, SDLK_SPACE);
    Tap(*game, 630, 1046);  // the middle of its rectangle
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(walker.HasWalkTarget());

    button.Get<Animator>()->SetTrigger("up");
    Frame();
    for (SDL_Keycode key : {SDLK_SPACE, SDLK_e, SDLK_RETURN, SDLK_KP_ENTER})
        Press(*game, key);
    EXPECT_EQ(clicks, 4);
}

TEST_F(GameFrontEndTest, TheActionKeyStartsAFightInACreaturesZoneAndStrikesInIt) {
    const SceneObject* creature = nullptr;
    for (size_t kind = 0; creature == nullptr && kind < content.creatures.size(); ++kind) {
        const auto about = game->FindAllWithTag(content.creatures[kind].tag);
        if (!about.empty()) creature = about.front();
    }
    ASSERT_NE(creature, nullptr);
    player.position = creature->position;
    Frames(5);
    Press(*game, SDLK_e);
    ASSERT_TRUE(fight.isInFight);
    for (int frame = 0; frame < 300 && !fight.AttackBtn->interactable; ++frame)
        Frame();
    ASSERT_TRUE(fight.AttackBtn->interactable);
    Press(*game, SDLK_SPACE);
    EXPECT_FALSE(fight.AttackBtn->interactable);  // struck: the creature's turn is next
}

TEST_F(GameFrontEndTest, AnOpenPanelTakesTheTapsOverTheRaisedActionButton) {
    SceneObject& button = *game->FindWithTag(tags::ActionButton);
    int actions = 0;
    button.Get<Button>()->onClick.AddListener(nullptr, [&actions] { ++actions; });
    button.Get<Animator>()->SetTrigger("up");
    Frame();
    Tap(*game, 218, 1206);  // the bag's button on the panels' bar
    ASSERT_TRUE(game->FindByPath(scenepaths::kBag)->activeSelf());
    int placeTaps = 0;
    // The bag's last place lies under the action button's rectangle.
    game->FindByPath(scenepaths::BagPlace(46))
        ->Get<Button>()
        ->onClick.AddListener(nullptr, [&placeTaps] { ++placeTaps; });
    Tap(*game, 630, 1080);
    EXPECT_EQ(placeTaps, 1);
    EXPECT_EQ(actions, 0);
}

// The bag opened from the bar over a stall, a person's offers, the missions or the map is on top:
// those close, and a tap where they lay reaches the bag.
TEST_F(GameFrontEndTest, TheBagOpenedOverAPanelOverTheLandTakesItsPlace) {
    SceneObject& place = *game->FindByPath(scenepaths::BagPlace(10));
    int placeTaps = 0;
    place.Get<Button>()->onClick.AddListener(nullptr, [&placeTaps] { ++placeTaps; });
    for (const char* path : {"Canvas/Shop0_0", "Canvas/Person0", scenepaths::kMissionProgress,
                             scenepaths::kWorldMap, scenepaths::kBestiary}) {
        SCOPED_TRACE(path);
        SceneObject& panel = *game->FindByPath(path);
        panel.SetActive(true);
        Frame();
        Tap(*game, 218, 1206);  // the bag's button on the panels' bar
        Frame();
        EXPECT_TRUE(game->FindByPath(scenepaths::kBag)->activeSelf());
        EXPECT_FALSE(panel.activeSelf());
        const CanvasRect area = CanvasAreaOf(place);
        ASSERT_TRUE(area.Overlaps(CanvasAreaOf(panel)));
        placeTaps = 0;
        Tap(*game, static_cast<int>(area.x + area.w / 2), static_cast<int>(area.y + area.h / 2));
        EXPECT_EQ(placeTaps, 1);
        game->FindByPath(scenepaths::kBag)->SetActive(false);
        game->FindByPath(scenepaths::kBagDetails)->SetActive(false);
    }
}

// Every question dims the whole screen, and nothing behind it takes a tap until it is answered.
TEST_F(GameFrontEndTest, EveryQuestionTakesEveryTapButItsAnswers) {
    const SceneObject& canvas = *game->FindByPath("Canvas");
    for (const char* path : {scenepaths::kQuitQuestion, scenepaths::kImportQuestion,
                             scenepaths::kRemoveSaveQuestion, scenepaths::kThrowAwayQuestion}) {
        SCOPED_TRACE(path);
        SceneObject& question = *game->FindByPath(path);
        question.SetActive(true);
        Frame();
        const SceneObject* shade = question.FindChild("Shade");
        ASSERT_NE(shade, nullptr);
        EXPECT_EQ(CanvasAreaOf(*shade), CanvasAreaOf(canvas));
        Tap(*game, 218, 1206);  // the bag's button, beside the question
        Tap(*game, 360, 300);   // the ground above it
        EXPECT_FALSE(game->FindByPath(scenepaths::kBag)->activeSelf());
        EXPECT_FALSE(walker.HasWalkTarget());
        EXPECT_TRUE(question.activeSelf());

        const SceneObject& no = *question.FindChild(scenepaths::kNo);
        const CanvasRect area = CanvasAreaOf(no);
        Tap(*game, static_cast<int>(area.x + area.w / 2), static_cast<int>(area.y + area.h / 2));
        EXPECT_FALSE(question.activeSelf());
    }
}

}  // namespace
}  // namespace brivell
