// The desktop program: the game in a window, or headless for CI.

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "app/desktop/DataDir.h"
#include "app/desktop/DesktopGame.h"
#include "app/desktop/DesktopNotifications.h"
#include "app/desktop/DesktopStorage.h"
#include "app/desktop/DesktopSystem.h"
#include "app/desktop/Options.h"
#include "app/desktop/QuitSignals.h"
#include "app/desktop/SaveLock.h"
#include "app/render/FramePacer.h"
#include "app/render/FrameStep.h"
#include "app/render/FrontEnd.h"
#include "app/render/SdlInput.h"
#include "app/render/StartupTimeline.h"
#include "platform/Scene.h"
#include "scene/MakeGame.h"

namespace brivell {
namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// The running game looks for notifications that came due about once a second.
constexpr double kDeliverySeconds = 1;

std::filesystem::path DataDirOf(const Options& options) {
    return options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
}

// A delivery run holds the lock only while it shows what is due; another game holds it for its
// whole run, so the wait is short.
bool WaitForDeliveryRun() {
    constexpr int Tries = 100;
    static int tried = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return ++tried <= Tries;
}

struct DesktopPlatform {
    explicit DesktopPlatform(const Options& options)
        : storage(DataDirOf(options), WaitForDeliveryRun), log(options.verbose) {
        system.KeepRecordFilesIn(DataDirOf(options), clock);
    }

    SystemClock clock;
    DeviceRandom random;
    DesktopStorage storage;
    LibnotifyPopup popup;
    DesktopNotifications notifications{storage.prefs, clock, popup};
    StderrLog log;
    DesktopSystem system;
    SdlInput input;
    Platform platform{clock, random, storage.prefs, notifications, log, system, input};
};

// The content beside an installed program first (Debian's layout for games, as the package
// has it, or the plain one), then where this build installs it, then the source tree of a
// developer's build.
std::filesystem::path ContentDirOf(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    for (const char* layout : {"share/games/brivell/content", "share/brivell/content"}) {
        const auto beside = program.parent_path().parent_path() / layout;
        if (!error && std::filesystem::exists(beside / "items.json")) return beside;
    }
    if (std::filesystem::exists(BRIVELL_INSTALLED_CONTENT "/items.json")) {
        return BRIVELL_INSTALLED_CONTENT;
    }
    return BRIVELL_SOURCE_CONTENT;
}

// False once the window was closed.
bool PollEvents(FrameStep& step) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        step.Handle(event);
    }
    return true;
}

// Reading the content and building the scene leave much freed memory behind; the C library
// keeps it unless asked to give it back.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

RendererKind RendererOf(const Options& options) {
    if (options.renderer == "software") return RendererKind::Software;
    if (options.renderer == "accelerated") return RendererKind::Accelerated;
    return RendererKind::Auto;
}

// The store, which holds the player's language, stays closed: both languages say it.
int RefuseSecondCopy(const std::filesystem::path& dataDir, bool headless) {
    const std::string text = "Brivell już działa na tym zapisie (" + dataDir.string() +
                             ").\nBrivell is already running on this save (" + dataDir.string() +
                             ").";
    std::fprintf(stderr, "brivell: %s\n", text.c_str());
    if (!headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Brivell", text.c_str(), nullptr);
    return 1;
}

int Run(const Options& options, StartupTimeline& timeline) {
    if (options.deliverNotifications) return DeliverDueNotifications(DataDirOf(options));
    const SaveLock saveLock(DataDirOf(options));
    if (saveLock.state() == SaveLock::State::Elsewhere)
        return RefuseSecondCopy(DataDirOf(options), options.headless);
    // First of all: it runs beside the reading of the store and the content and the scene's
    // building.
    std::unique_ptr<GlProbe> probe;
    if (!options.headless && GlProbe::Needed(RendererOf(options)))
        probe = std::make_unique<GlProbe>();
    CatchQuitSignals();
    DesktopPlatform services(options);
    if (options.language) StoreChosenLanguage(services.storage.prefs, *options.language);
    if (services.storage.deliveryLock.held()) services.notifications.ShowDueBeforeCancelling();
    for (const StartupNotice notice : services.storage.TakeStartupNotices())
        services.system.AddStartupNotice(notice);
    const std::filesystem::path contentDir = ContentDirOf(options);
    if (options.verbose) std::fprintf(stderr, "brivell: content: %s\n", contentDir.c_str());
    // The world first: broken content stops the program before a window opens.
    std::shared_ptr<const Content> content = ReadContent(contentDir);
    timeline.Mark("content read");
    DesktopGame game(services.platform, services.system, std::move(content));
    timeline.Mark("scene built");
    // The signals are the game's, so that they end it through its quit command.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    FrontEnd frontEnd(options.headless, contentDir, options.verbose, RendererOf(options), &timeline,
                      probe.get(), {options.windowWidth, options.windowHeight});

    // Only one process shows notifications at a time, so none is shown twice.
    std::function<void()> deliverDue;
    if (services.storage.deliveryLock.held())
        deliverDue = [&] { services.notifications.DeliverDue(); };
    double now = SteadySeconds();
    FrameStep step(game, services.system, frontEnd, services.input, std::move(deliverDue),
                   kDeliverySeconds, now);
    int status = 0;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!options.headless) SleepUntilStepOrEvent(step.NextStepAt());
        now = options.headless ? now + kHeadlessFrameSeconds : SteadySeconds();
        step.Begin(now);
        if (!PollEvents(step) || QuitSignalReceived() || services.system.quitRequested()) break;
        const bool last = options.frames >= 0 && frame + 1 == options.frames;
        // A screenshot is of a whole frame drawn anew.
        const bool shot = last && !options.screenshot.empty();
        const bool drew = step.Run(shot);
        if (shot && !frontEnd.SaveScreenshot(options.screenshot)) {
            status = 1;
            break;
        }
        if (drew) frontEnd.Present();
        if (drew && frontEnd.framesDrawn() == 1) {
            timeline.Mark("first frame");
            ReturnFreedMemory();
            if (options.verbose) std::fprintf(stderr, "brivell: %s\n", timeline.Text().c_str());
        }
    }
    // Every way out saves first; the game's own quit button has done so already.
    if (!services.system.quitRequested()) game.Quit();
    return status;
}

}  // namespace
}  // namespace brivell

int main(int argc, char** argv) {
    brivell::StartupTimeline timeline(brivell::StartupTimeline::Clock::now());
    const brivell::OptionsResult parsed =
        brivell::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "brivell: %s\n%s", parsed.error.c_str(), brivell::kUsage);
        return 2;
    }
    try {
        return brivell::Run(*parsed.options, timeline);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brivell: %s\n", e.what());
        return 1;
    }
}
