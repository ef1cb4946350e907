#include "app/render/FrontEnd.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/render/DrawValues.h"
#include "app/render/PngWriter.h"
#include "app/render/Sprites.h"
#include "app/render/StartupTimeline.h"
#include "app/render/TextLayout.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "shell/GameIds.h"

namespace brivell {
namespace {

// Where no land is drawn: the dusk green of the valley's edge.
constexpr SDL_Color kBackdrop{0x2b, 0x3a, 0x2a, 0xff};
// A world object whose sprite is missing shows as this box, so the gap is seen and mended.
constexpr Color kMissingSprite{1, 0, 1, 1};
// The longest frame an animation steps through at once, so a stall does not skip it.
constexpr double kLongestFrame = 0.25;
constexpr double kRedrawFrame = 1.0 / 60;

bool DrawsNowhere(const char* videoDriver) {
    return videoDriver == nullptr || std::strcmp(videoDriver, "offscreen") == 0 ||
           std::strcmp(videoDriver, "dummy") == 0;
}

// The window's pixel format without alpha, for pictures that cover what is under them.
Uint32 OpaqueFormat(SDL_Window* window) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    const bool plain = SDL_BITSPERPIXEL(format) == 24 || SDL_BYTESPERPIXEL(format) == 4;
    if (plain && !SDL_ISPIXELFORMAT_ALPHA(format)) return format;
    return SDL_PIXELFORMAT_RGB888;
}

std::vector<SpriteImage> ReadSprites(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return {};
    SpriteSet set = LoadSprites(contentDir / "sprites");
    if (!set.error.empty()) {
        std::fprintf(stderr, "brivell: %s; the sprites from there on are missing\n",
                     set.error.c_str());
    }
    return std::move(set.sprites);
}

}  // namespace

FrontEnd::FrontEnd(bool headless, const std::filesystem::path& contentDir, bool verbose,
                   RendererKind renderer, StartupTimeline* timeline, GlProbe* probe,
                   SDL_Point window)
    : verbose_(verbose) {
    if (headless) {
        // Without these SDL would draw the offscreen window through a software OpenGL stack:
        // four times slower and five times the memory of its own software renderer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    // Without a desktop session SDL falls back to a driver that shows nothing: the game would
    // run on with no window to be seen.
    if (!headless && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        throw std::runtime_error(
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start "
            "it in a desktop session, or headless with --headless --frames N");
    }
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // Headless screenshots show the canvas pixel for pixel.
    const bool shaped = window.x > 0 && window.y > 0;
    const int width = shaped ? window.x : headless ? CanvasWidth : 450;
    const int height = shaped ? window.y : headless ? kShortestCanvas : 800;
    window_ = SDL_CreateWindow("Brivell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | (headless ? SDL_WINDOW_HIDDEN : 0));
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    if (timeline != nullptr) timeline->Mark("window");
    const ChosenRenderer chosen =
        MakeRenderer(window_, headless ? RendererKind::Software : renderer, probe);
    renderer_ = chosen.renderer;
    if (renderer_ == nullptr) {
        throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
    }
    if (verbose) std::fprintf(stderr, "brivell: renderer: %s\n", chosen.why.c_str());
    if (timeline != nullptr) timeline->Mark("renderer");
    canvasHeight_ = 0;
    FitCanvasToWindow();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    labels_ = std::make_unique<LabelCache>(renderer_, FindLabelFont(contentDir));
    sprites_ = std::make_unique<SpriteAtlas>(renderer_, ReadSprites(contentDir));
    groundTexture_ =
        std::make_unique<GroundTexture>(renderer_, OpaqueFormat(window_), *sprites_, kBackdrop);
    audio_ = std::make_unique<AudioOut>(!headless, verbose);
    // Text input only while an input field has the keyboard: on a phone it shows the keyboard.
    SDL_StopTextInput();
    // Nothing follows the pointer: its motions would only wake a still screen.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    worldSprites_.reserve(256);
    uiRoots_.reserve(64);
}

FrontEnd::~FrontEnd() {
    audio_.reset();
    labels_.reset();
    groundTexture_.reset();
    sprites_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_Quit();
}

double FrontEnd::FrameRate(int limit) {
    if (limit == frameRateLimit_) return frameRate_;
    frameRateLimit_ = limit;
    const bool vsync = WaitForVsync(limit <= 0);
    frameRate_ = limit > 0 ? limit : vsync ? RefreshRate() : 60;
    return frameRate_;
}

bool FrontEnd::WaitForVsync(bool on) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::strcmp(info.name, "software") == 0)
        return false;
    return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0 && on;
}

double FrontEnd::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

bool FrontEnd::DrawIfChanged(Scene& scene) {
    audio_->CloseWhenSilent(SDL_GetTicks64());
    // Always asked, so that every shown widget's note stays current.
    const bool changed = scene.TakeVisibleChange();
    if (!changed && !windowChanged_ && !motionsRunning_ &&
        scene.platform.system.QualityLevel() == qualityLevel_) {
        return false;
    }
    DrawFrame(scene);
    return true;
}

void FrontEnd::Draw(Scene& scene) {
    scene.TakeVisibleChange();
    DrawFrame(scene);
}

// The canvas takes the window's shape; the interface follows as it is drawn or tapped next.
void FrontEnd::FitCanvasToWindow() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int canvasHeight = CanvasHeightFor(width, height);
    if (canvasHeight == canvasHeight_) return;
    canvasHeight_ = canvasHeight;
    SDL_RenderSetLogicalSize(renderer_, CanvasWidth, canvasHeight);
    windowChanged_ = true;
}

// Only the interface's canvas, the root that stretches, takes the canvas's height; a scene built
// anew starts at the height it was laid out for.
void FrontEnd::FitInterface(SceneObject& root) const {
    const UiRect* rect = root.Get<UiRect>();
    if (rect != nullptr && rect->anchor == Anchor::Stretch &&
        rect->h != static_cast<float>(canvasHeight_))
        FitCanvas(root, static_cast<float>(canvasHeight_));
}

void FrontEnd::DrawFrame(Scene& scene) {
    FitCanvasToWindow();
    ++framesDrawn_;
    windowChanged_ = false;
    motionsRunning_ = false;
    qualityLevel_ = scene.platform.system.QualityLevel();
    quality_ = QualityAt(qualityLevel_);
    labels_->SetSmooth(quality_.smoothLabels);
    // The motions step by the time since the frame before, when that one was drawn. Drawing
    // the same frame again (a screenshot that waits for motions to settle) counts as one frame's
    // time, and so does the first frame after a still spell: a motion that starts then starts
    // from its beginning.
    const bool drewFrameBefore = scene.frameCount == drawnFrame_ + 1;
    const double elapsed = scene.time - sceneTime_;
    frameSeconds_ = static_cast<float>(
        drewFrameBefore && elapsed > 0 ? std::min(elapsed, kLongestFrame) : kRedrawFrame);
    sceneTime_ = scene.time;
    drawnFrame_ = scene.frameCount;
    masterVolume_ = scene.platform.system.MasterVolume();
    ground_ = nullptr;
    player_ = nullptr;
    worldSprites_.clear();
    uiRoots_.clear();
    grounds_.clear();
    for (SceneObject* root : scene.roots())
        Collect(*root);
    ChooseGround();

    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    SDL_RenderClear(renderer_);
    DrawWorld();
    actionButton_ = nullptr;
    for (SceneObject* root : uiRoots_)
        DrawInterface(*root, kCanvasArea);
    labels_->EndFrame();
    sounds_.EndFrame();
}

// The world part of the tree: what is shown and outside the interface.
void FrontEnd::Collect(SceneObject& object) {
    if (!object.activeSelf()) return;
    if (object.Get<UiRect>() != nullptr) {
        FitInterface(object);
        uiRoots_.push_back(&object);
        return;
    }
    Listen(object);
    if (const auto* map = object.Get<TileMap>()) grounds_.push_back({map, object.position});
    if (player_ == nullptr && object.tag == tags::Player) player_ = &object;
    if (const auto* sprite = object.Get<SpriteRenderer>();
        sprite != nullptr && !sprite->sprite.empty())
        worldSprites_.push_back({sprite, &object, worldSprites_.size()});
    for (SceneObject* child : object.children())
        Collect(*child);
}

// Every land's ground stands in the world at once; the one under the player is drawn.
void FrontEnd::ChooseGround() {
    for (const auto& [map, origin] : grounds_) {
        const GroundExtent e = ExtentOf(*map, origin);
        const bool under = player_ != nullptr && player_->position.x >= e.left &&
                           player_->position.x <= e.left + e.width &&
                           player_->position.y >= e.bottom &&
                           player_->position.y <= e.bottom + e.height;
        if (ground_ == nullptr || under) {
            ground_ = map;
            groundOrigin_ = origin;
            groundExtent_ = e;
        }
        if (under) return;
    }
}

void FrontEnd::Listen(const SceneObject& object) {
    const auto* source = object.Get<SoundSource>();
    if (source != nullptr && sounds_.Grew(*source)) audio_->Play(source->clip, masterVolume_);
}

// The land is seen only in its band: past the band's bottom edge it would show beside and through
// the mission strip, persons standing there half hidden behind it.
void FrontEnd::DrawWorld() {
    const auto height = static_cast<float>(canvasHeight_);
    const float bottom = playfield::BottomOn(height);
    const SDL_Rect band{0, static_cast<int>(playfield::Top), CanvasWidth,
                        static_cast<int>(bottom - playfield::Top)};
    SDL_RenderSetClipRect(renderer_, &band);
    Vec3 focus = player_ != nullptr ? player_->position : Vec3{};
    if (ground_ != nullptr) {
        const GroundExtent& extent = groundExtent_;
        if (player_ == nullptr)
            focus = {extent.left + extent.width / 2, extent.bottom + extent.height / 2, 0};
        camera_ = Camera::Following(focus, extent, CanvasWidth, height, playfield::Top, bottom);
        groundTexture_->Draw(*ground_, groundOrigin_, camera_, quality_.groundDetail);
    } else {
        camera_ = Camera(focus.x, focus.y, CanvasWidth, height);
    }
    std::sort(worldSprites_.begin(), worldSprites_.end(), DrawnBefore);
    for (const WorldSprite& sprite : worldSprites_)
        DrawWorldSprite(sprite);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// A sprite's bottom 16 x 16 cell is centred on its object; taller art rises above it.
void FrontEnd::DrawWorldSprite(const WorldSprite& sprite) {
    const Vec3 at = sprite.object->position;
    const SDL_Rect* source = SpriteFacing(*sprite.renderer, *sprite.object);
    const float w = source != nullptr ? static_cast<float>(source->w) * 4 : 48;
    const float h = source != nullptr ? static_cast<float>(source->h) * 4 : 48;
    const SDL_FRect to{std::round(camera_.CanvasX(at.x) - w / 2),
                       std::round(camera_.CanvasY(at.y) + Camera::PixelsPerUnit / 2 - h), w, h};
    if (to.x >= CanvasWidth || to.x + w <= 0 || to.y >= static_cast<float>(canvasHeight_) ||
        to.y + h <= 0)
        return;
    if (source == nullptr) return Fill({to.x, to.y, w, h}, kMissingSprite);
    const Color& tint = sprite.renderer->color;
    SDL_SetTextureColorMod(sprites_->texture(), ChannelByte(tint.r), ChannelByte(tint.g),
                           ChannelByte(tint.b));
    SDL_SetTextureAlphaMod(sprites_->texture(), ChannelByte(tint.a));
    SDL_RenderCopyExF(renderer_, sprites_->texture(), source, &to, 0, nullptr,
                      sprite.renderer->flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// An animated walker (the player) shows the art of its walk direction, the animator's
// "transition": 1 down, 2 left, 3 right, 4 up, as "<sprite>_down" and so on; standing, the
// sprite itself.
const SDL_Rect* FrontEnd::SpriteFacing(const SpriteRenderer& renderer, const SceneObject& object) {
    const auto* animator = object.Get<Animator>();
    const int direction = animator != nullptr ? animator->GetInteger("transition") : 0;
    if (direction < 1 || direction > 4) return SpriteNamed(renderer.sprite);
    auto [it, fresh] = facingSprites_.try_emplace(renderer.sprite);
    if (fresh) {
        const char* const suffixes[] = {"_down", "_left", "_right", "_up"};
        for (int i = 0; i < 4; ++i)
            it->second[i] = sprites_->Find(renderer.sprite + suffixes[i]);
    }
    const SDL_Rect* facing = it->second[direction - 1];
    return facing != nullptr ? facing : SpriteNamed(renderer.sprite);
}

const SDL_Rect* FrontEnd::SpriteNamed(const std::string& name) {
    const SDL_Rect* found = sprites_->Find(name);
    if (found == nullptr && verbose_ && warnedSprites_.insert(name).second)
        std::fprintf(stderr, "brivell: no sprite named \"%s\"\n", name.c_str());
    return found;
}

void FrontEnd::Fill(const CanvasRect& r, const Color& c) {
    SDL_SetRenderDrawColor(renderer_, ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b),
                           ChannelByte(c.a));
    const SDL_FRect box{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &box);
}

void FrontEnd::ForgetScene() {
    sparks_.clear();
    dropdownLabels_.clear();
    fieldViews_.clear();
    Focus(nullptr);
    player_ = nullptr;
    actionButton_ = nullptr;
    pressed_ = nullptr;
}

bool FrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A window of another shape than the canvas has bars beside it, which SDL leaves out of a
    // read; they are the backdrop that cleared the frame.
    const SDL_Rect window{0, 0, w, h};
    if (shot != nullptr)
        SDL_FillRect(shot, nullptr,
                     SDL_MapRGB(shot->format, kBackdrop.r, kBackdrop.g, kBackdrop.b));
    const bool read =
        shot != nullptr && SDL_RenderReadPixels(renderer_, &window, SDL_PIXELFORMAT_RGBA32,
                                                shot->pixels, shot->pitch) == 0;
    const bool saved =
        read && WritePng(file, {static_cast<const uint8_t*>(shot->pixels), w, h, shot->pitch});
    if (!saved)
        std::fprintf(stderr, "brivell: cannot write the screenshot %s: %s\n", file.c_str(),
                     read ? std::strerror(errno) : SDL_GetError());
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace brivell
