#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace brivell {

// Which renderer draws the window. Auto takes the accelerated one unless it is OpenGL emulated
// on the processor (Mesa's llvmpipe, softpipe or swrast, as on a machine without a graphics
// driver or under Xvfb): SDL's own software renderer draws the same far more cheaply, in a
// fraction of the memory and threads. SDL_RENDER_DRIVER in the environment is a choice too: Auto
// then takes the renderer it names.
enum class RendererKind { Auto, Software, Accelerated };

// Asks a child process which OpenGL the machine has (its GL_RENDERER string), so that this one
// never loads an emulation it will not use: once loaded, Mesa keeps its memory and threads.
// Started before SDL in this process, as the child opens a display of its own, and as early as
// the program can: the child takes about as long as reading the content and building the scene,
// which it runs beside, so the first frame does not wait for it.
class GlProbe {
public:
    GlProbe();
    ~GlProbe();
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;
    // Waits for the child; empty when it found no OpenGL or did not answer in time.
    std::string Result();
    // Whether Auto leaves the choice to a probe: not when SDL_RENDER_DRIVER makes it, nor on a
    // machine without a graphics device, where the answer is known.
    static bool Needed(RendererKind kind);

private:
    int pid_ = -1;
    int pipe_ = -1;
};

struct ChosenRenderer {
    SDL_Renderer* renderer = nullptr;  // null when none could be made
    std::string why;                   // what was chosen and why, for --verbose
};

// `probe` answers for Auto when SDL_RENDER_DRIVER does not: null, Auto takes SDL's default.
ChosenRenderer MakeRenderer(SDL_Window* window, RendererKind kind, GlProbe* probe);
// Whether an OpenGL renderer string names a software emulation.
bool IsEmulatedGl(std::string_view glRenderer);
// Whether the device folder (/dev) has a device that OpenGL could run on: a DRM node (dri/card*,
// dri/renderD*, the drivers of Mesa) or NVIDIA's own driver's. Without one any OpenGL is
// emulated on the processor, as in a container, a virtual machine without a virtual GPU, or a
// server, and no probe need ask.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace brivell
