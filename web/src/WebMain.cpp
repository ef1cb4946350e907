// The browser program: the game on the page's canvas through the desktop's front end, one step
// per animation frame of the browser at most, taken as the desktop takes it (FrameStep). While
// the screen stands still the page asks for no animation frames: the loop rests until the next
// step is due, or until the page wakes it for input or for being shown again.

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "PageBridge.h"
#include "PageField.h"
#include "PageProbe.h"
#include "WebNotifications.h"
#include "WebPrefs.h"
#include "WebSystem.h"
#include "app/desktop/DesktopGame.h"
#include "app/render/FramePacer.h"
#include "app/render/FrameStep.h"
#include "app/render/FrontEnd.h"
#include "app/render/SdlInput.h"
#include "platform/Scene.h"
#include "scene/MakeGame.h"
#include "scene/PlayerControls.h"
#include "shell/Lookups.h"

namespace brivell {
namespace {

// Where the page's files put the content and the font (the site's brivell.data).
constexpr const char* kContentDir = "/content";
// The browser's animation frames come at the display's rate, as the pacer asks at 60 a second: a
// step due within this much is taken now, not a whole display frame later.
constexpr double kFrameSlack = 0.004;
// A step due later than this is waited for with the loop at rest, not frame by frame.
constexpr double kRestAfter = 0.03;

struct WebPlatform {
    WebPlatform() : prefs(storage), log(verbose) {
        if (prefs.KeptAside()) system.AddStartupNotice(StartupNotice::SettingsKeptAside);
    }

    const bool verbose = PageOption("verbose") == "1";
    SystemClock clock;
    DeviceRandom random;
    LocalStorage storage;
    WebPrefs prefs;
    PagePopup popup;
    WebNotifications notifications{clock, popup};
    StderrLog log;
    WebSystem system;
    SdlInput input;
    Platform platform{clock, random, prefs, notifications, log, system, input};
};

// A language given in the address (?lang=pl or ?lang=en) is chosen, as the desktop's --lang.
void ApplyLanguageOption(Prefs& prefs) {
    if (const std::optional<int> language = LanguageOfCode(PageOption("lang")))
        StoreChosenLanguage(prefs, *language);
}

class WebRun {
public:
    WebRun()
        : game_(services_.platform, services_.system, LoadedContent(services_.prefs)),
          frontEnd_(false, kContentDir, services_.verbose, RendererKind::Accelerated),
          step_(
              game_, services_.system, frontEnd_, services_.input,
              [this] { services_.notifications.DeliverDue(); }, 0, SteadySeconds()) {}

    void Step();
    // The page is going away or out of sight: what is worth keeping is stored now.
    void Save() { RequestSave(game_.scene()); }
    std::string Inspect(std::string_view query) {
        return brivell::Inspect(game_.scene(), frontEnd_.camera(), query);
    }
    // The page's text field over the game's input field: it took the keyboard, the player typed,
    // he was done.
    void FocusField() { field_.Focus(frontEnd_, game_.scene()); }
    void FieldTyped(std::string_view text) { field_.Typed(frontEnd_, game_.scene(), text); }
    void FieldDone() { frontEnd_.Unfocus(); }

private:
    // The language option is stored before the scene reads the settings.
    static std::shared_ptr<const Content> LoadedContent(Prefs& prefs) {
        ApplyLanguageOption(prefs);
        return ReadContent(kContentDir);
    }
    void PollEvents();
    void WatchNotificationsNotice();
    void KeepLoopTiming();
    void Rest(double seconds);

    WebPlatform services_;
    DesktopGame game_;
    FrontEnd frontEnd_;
    FrameStep step_;
    PageField field_;
    int frameRateLimit_ = std::numeric_limits<int>::min();  // the limit KeepLoopTiming last saw
    bool noticeShown_ = false;
};

// A page has no window to close: SDL sends no SDL_QUIT, and the page saves as it goes away.
void WebRun::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        step_.Handle(event);
}

void WebRun::Step() {
    const double began = SteadySeconds();
    const bool input = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (!input && began + kFrameSlack < step_.NextStepAt()) return Rest(step_.NextStepAt() - began);
    step_.Begin(began);
    PollEvents();
    if (services_.system.quitRequested()) {
        StopPage();
        return;
    }
    if (step_.Run()) {
        frontEnd_.Present();
        ReportFrame(frontEnd_.framesDrawn(), (SteadySeconds() - began) * 1000);
        field_.Tell(frontEnd_, game_.scene());
    }
    WatchNotificationsNotice();
    KeepLoopTiming();
    // A still screen rests from the step that found it still, not from the next animation frame.
    const double now = SteadySeconds();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) Rest(step_.NextStepAt() - now);
}

// The browser asks for notifications only after a tap: the one that closes the notice.
void WebRun::WatchNotificationsNotice() {
    const bool shown = NotificationsNoticeShown(game_.scene());
    if (noticeShown_ && !shown) PagePopup::AskPermission();
    noticeShown_ = shown;
}

// SDL turns a change of vsync, which the step makes for a new frame-rate limit, into a change of
// the browser's loop timing; the loop keeps to every animation frame, and the step to the limit.
void WebRun::KeepLoopTiming() {
    const int limit = services_.system.frameRateLimit();
    if (limit == frameRateLimit_) return;
    frameRateLimit_ = limit;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

// Input (the page's listeners), the page shown again or the next step's moment wake the loop.
// The page's timer fires at that moment, so the first animation frame after it takes the step
// (one due within kFrameSlack counts as due).
void WebRun::Rest(double seconds) {
    if (seconds < kRestAfter) return;
    emscripten_pause_main_loop();
    WakeAfter(seconds);
}

// The back key on the page and the browser's Back come as the keyboard's back key.
void PushBackKey() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&event);
    }
}

std::unique_ptr<WebRun> run;
// Another tab took the game over: this one neither steps nor writes again.
bool stopped = false;

// The running game, or null before it starts and once it stopped.
WebRun* Running() {
    return stopped ? nullptr : run.get();
}

void StepRun() {
    try {
        run->Step();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        ReportError(e.what());
    }
}

}  // namespace
}  // namespace brivell

extern "C" {

EMSCRIPTEN_KEEPALIVE void brivell_back() {
    if (brivell::Running()) brivell::PushBackKey();
}

EMSCRIPTEN_KEEPALIVE void brivell_save() {
    if (brivell::WebRun* run = brivell::Running()) run->Save();
}

// Another tab takes the game over: this one saves and stops for good, so that only one writes.
EMSCRIPTEN_KEEPALIVE void brivell_stop() {
    brivell::WebRun* run = brivell::Running();
    if (run == nullptr) return;
    run->Save();
    brivell::stopped = true;
    emscripten_cancel_main_loop();
}

// Another tab took the game over while this one was out of sight: the save is no longer this
// tab's to write.
EMSCRIPTEN_KEEPALIVE void brivell_stop_unsaved() {
    if (brivell::Running() == nullptr) return;
    brivell::stopped = true;
    emscripten_cancel_main_loop();
}

EMSCRIPTEN_KEEPALIVE void brivell_wake() {
    if (brivell::Running()) emscripten_resume_main_loop();
}

EMSCRIPTEN_KEEPALIVE void brivell_field_focus() {
    if (brivell::WebRun* run = brivell::Running()) run->FocusField();
}

EMSCRIPTEN_KEEPALIVE void brivell_field_text(const char* text) {
    if (brivell::WebRun* run = brivell::Running()) run->FieldTyped(text);
}

EMSCRIPTEN_KEEPALIVE void brivell_field_done() {
    if (brivell::WebRun* run = brivell::Running()) run->FieldDone();
}

// The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* brivell_inspect(const char* query) {
    static std::string answer;
    brivell::WebRun* run = brivell::Running();
    answer = run != nullptr ? run->Inspect(query) : "{}";
    return answer.c_str();
}
}

int main() {
    try {
        brivell::run = std::make_unique<brivell::WebRun>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brivell: %s\n", e.what());
        brivell::ReportError(e.what());
        return 1;
    }
    emscripten_set_main_loop(brivell::StepRun, 0, false);
    return 0;
}
