#include "app/render/RendererChoice.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace brivell {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
// A probe that takes longer is taken to have found nothing.
constexpr int kProbeMilliseconds = 3000;

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

ChosenRenderer Software(SDL_Window* window, std::string why) {
    // Straight into the window's own pixels, not through a texture of another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return {SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), "software (" + why + ")"};
}

// A variable that is set but empty counts as no choice.
bool EnvironmentChose() {
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    return named != nullptr && named[0] != '\0';
}

// In the probing child: the renderer string of a hidden window's OpenGL context.
std::string ProbeHere() {
    // Failures give an empty string, which IsEmulatedGl does not take for an emulation. Nothing is
    // released here, as the child exits right after.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) return "";
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

GlProbe::GlProbe() {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(ends[0]);
        // The line's end tells the answer is whole, before this child's slow way out.
        const std::string found = ProbeHere() + '\n';
        const ssize_t written = write(ends[1], found.data(), found.size());
        // Straight out: nothing of this process's own (its files, its exit handlers) is touched.
        _exit(written < 0 ? 1 : 0);
    }
    close(ends[1]);
    if (pid_ < 0) {
        close(ends[0]);
        return;
    }
    pipe_ = ends[0];
}

// A probe not asked for its answer is not waited for; one that answered is reaped only here, as
// its ending (Mesa's memory unmapped) takes a while.
GlProbe::~GlProbe() {
    if (pid_ <= 0) return;
    if (pipe_ >= 0) close(pipe_);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool GlProbe::Needed(RendererKind kind) {
    return kind == RendererKind::Auto && !EnvironmentChose() && HasGraphicsDevice();
}

std::string GlProbe::Result() {
    std::string found;
    if (pipe_ < 0) return found;
    pollfd wait{pipe_, POLLIN, 0};
    char buffer[256];
    while (found.find('\n') == std::string::npos && poll(&wait, 1, kProbeMilliseconds) == 1) {
        const ssize_t got = read(pipe_, buffer, sizeof buffer);
        if (got <= 0) break;
        found.append(buffer, static_cast<size_t>(got));
    }
    close(pipe_);
    pipe_ = -1;
    kill(pid_, SIGKILL);
    return found.substr(0, found.find('\n'));
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
    std::error_code error;
    if (std::filesystem::exists(devices / "nvidiactl", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

bool IsEmulatedGl(std::string_view glRenderer) {
    for (const char* emulation : {"llvmpipe", "softpipe", "swrast"}) {
        if (glRenderer.find(emulation) != std::string_view::npos) return true;
    }
    return false;
}

ChosenRenderer MakeRenderer(SDL_Window* window, RendererKind kind, GlProbe* probe) {
    if (kind == RendererKind::Software) return Software(window, "asked for");
    const bool environmentChose = EnvironmentChose();
    if (kind == RendererKind::Auto && !environmentChose && !HasGraphicsDevice())
        return Software(window, "no graphics device here: OpenGL would be emulated");
    // The program starts a probe exactly where GlProbe::Needed says one is needed.
    if (probe != nullptr) {
        const std::string gl = probe->Result();
        if (IsEmulatedGl(gl)) return Software(window, "OpenGL here is " + gl + ", emulated");
    }
    const Uint32 flags = kind == RendererKind::Accelerated ? SDL_RENDERER_ACCELERATED : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) return Software(window, "no other could be made");
    return {renderer, NameOf(renderer) + (environmentChose ? " (SDL_RENDER_DRIVER)" : "")};
}

}  // namespace brivell
