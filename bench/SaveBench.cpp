// The saved game: a save request against the real store on disk (record built, then one durable
// transaction), reading a record into a begun scene, and a start over a full record up to its
// first frame, with and without drawing it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/SqlitePrefs.h"
#include "app/render/FrontEnd.h"
#include "items/EqSystem.h"
#include "missions/MissionSystem.h"
#include "persistence/SettingsSystem.h"
#include "platform/Headless.h"
#include "player/PlayerStats.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"
#include "shell/GameIds.h"
#include "shell/Lookups.h"
#include "shell/MapSizeSystem.h"

namespace brivell {
namespace {

const std::filesystem::path kContent = BRIVELL_SOURCE_CONTENT;
constexpr float kFrame = 1.0f / 60.0f;

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brivell-bench-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The headless services around a store of the caller's.
struct Device {
    explicit Device(Prefs& store) : prefs(store) {}
    HeadlessPlatform headless;
    Prefs& prefs;
    Platform platform{headless.clock, headless.random, prefs,         headless.notifications,
                      headless.log,   headless.system, headless.input};
};

// A game far along: every place of the bag taken, every item known, counters and skills up.
void PlayFarAlong(Scene& game) {
    EqSystem& bag = *FindSettings(game).eq->Get<EqSystem>();
    for (int place = 0; place < kInventoryPlaces; ++place)
        bag.eqIds[place] = std::to_string(place) + "|" + std::to_string(place % 20);
    bag.UpdateItems();
    for (int& counter : FindMissions(game).progress)
        counter = 123456;
    for (int& known : FindMap(game).knownItems)
        known = 1;
    PlayerStats& player = FindPlayer(game);
    for (int& level : player.CurrentLevel)
        level = 7;
    player.coins = 98765.43f;
    player.currentXP = 1.0f / 3.0f;
}

// The record of a game far along, as the game writes it.
std::string FullRecord() {
    HeadlessPlatform device;
    std::unique_ptr<Scene> game = MakeGame(device.platform(), kContent);
    PlayFarAlong(*game);
    FindSettings(*game).SaveGame();
    return device.prefs.GetString("mainSave");
}

void StoreRecord(Prefs& prefs, const std::string& record) {
    prefs.SetInt("freshStart", 1);
    prefs.SetInt("languageChoosen", 1);
    prefs.SetStringAndInt("mainSave", record, "saveLocated", 1);
}

void BM_SaveRequestDurable(benchmark::State& state) {
    TempFolder folder;
    SqlitePrefs store(folder.path() / PrefsFileName);
    Device device(store);
    std::unique_ptr<Scene> game = MakeGame(device.platform, kContent);
    PlayFarAlong(*game);
    SettingsSystem& settings = FindSettings(*game);
    for (auto _ : state)
        settings.SaveGame();
    state.counters["record_bytes"] = static_cast<double>(store.GetString("mainSave").size());
}
BENCHMARK(BM_SaveRequestDurable)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    HeadlessPlatform device;
    StoreRecord(device.prefs, FullRecord());
    std::unique_ptr<Scene> game = MakeGame(device.platform(), kContent);
    SettingsSystem& settings = FindSettings(*game);
    for (auto _ : state)
        settings.LoadGame();
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

// From the store on disk to the end of the first logic frame.
void BM_StartOverAFullRecord(benchmark::State& state) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / PrefsFileName;
    StoreRecord(*std::make_unique<SqlitePrefs>(file), FullRecord());
    const Content content = LoadContent(kContent);
    for (auto _ : state) {
        SqlitePrefs store(file);
        Device device(store);
        std::unique_ptr<Scene> game = MakeGame(device.platform, content);
        game->RunFrame(kFrame);
        benchmark::DoNotOptimize(game.get());
    }
}
BENCHMARK(BM_StartOverAFullRecord)->Unit(benchmark::kMillisecond);

// A whole start as the desktop makes it: the content read, the store opened, the game built
// over a full record, the headless front end made, and the first frame run and drawn.
void BM_FirstDrawnFrameOfAFullRecord(benchmark::State& state) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / PrefsFileName;
    StoreRecord(*std::make_unique<SqlitePrefs>(file), FullRecord());
    for (auto _ : state) {
        SqlitePrefs store(file);
        Device device(store);
        std::unique_ptr<Scene> game = MakeGame(device.platform, LoadContent(kContent));
        FrontEnd frontEnd(true, kContent);
        game->RunFrame(kFrame);
        frontEnd.Draw(*game);
    }
}
BENCHMARK(BM_FirstDrawnFrameOfAFullRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brivell
