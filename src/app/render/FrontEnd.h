#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/audio/AudioOut.h"
#include "app/audio/SoundRequests.h"
#include "app/render/Camera.h"
#include "app/render/CanvasShape.h"
#include "app/render/DrawOrder.h"
#include "app/render/GroundTexture.h"
#include "app/render/HitTest.h"
#include "app/render/LabelCache.h"
#include "app/render/Quality.h"
#include "app/render/RendererChoice.h"
#include "app/render/SpriteAtlas.h"
#include "platform/Values.h"
#include "platform/Widgets.h"

namespace brivell {

class Button;
class Scene;
class SceneObject;
class SpriteRenderer;
class StartupTimeline;
class TileMap;

// The desktop window: draws what the components left in their widgets, plays the sounds they
// asked for, and turns taps and keys into button clicks and walks. Nothing else here changes
// the game's state.
//
// A frame draws the world first (the active TileMap's ground, then every shown SpriteRenderer
// outside the interface, lower ones in front, the camera on the object tagged "Player"), then
// the interface: every object with a UiRect and no UiRect above it, with its subtree, in
// hierarchy order.
//
// The canvas is 720 wide and as tall as the window's shape makes it (CanvasHeightFor); the
// interface's canvas (the root rectangle anchored Stretch) takes that height whenever it changes,
// and the land fills the band between the HUD and the bars at the bottom.
class FrontEnd {
public:
    static constexpr int CanvasWidth = kCanvasWidth;
    // Smaller buttons are hard to hit with a thumb (48 dp on a phone).
    static constexpr float MinButtonSize = 96;

    // Headless runs on SDL's offscreen driver with the software renderer and no sound, for CI;
    // a window gets the renderer `renderer` asks for. Sprites come from `contentDir`/sprites;
    // verbose runs say which renderer draws and warn about missing sprites and buttons smaller
    // than MinButtonSize on stderr, once each. The window and the renderer are marked on the
    // timeline when one is given. `probe`, started by the caller before SDL, answers for Auto
    // (MakeRenderer). The window opens at `window` pixels; {0, 0}: 450 x 800, and headless the
    // canvas of 720 x 1280 pixel for pixel.
    explicit FrontEnd(bool headless, const std::filesystem::path& contentDir = {},
                      bool verbose = false, RendererKind renderer = RendererKind::Auto,
                      StartupTimeline* timeline = nullptr, GlProbe* probe = nullptr,
                      SDL_Point window = {0, 0});
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Mouse and touch taps click buttons or walk the player to the tapped ground; Space, E and
    // Enter are the action key. SDL gives mouse positions in canvas pixels, as the renderer has
    // the canvas as its logical size. A tap on an input field gives it the keyboard (a phone's
    // shows): typed text, Backspace and Ctrl+V (paste) then edit it, Ctrl+C copies it, and Enter,
    // Esc or a tap elsewhere let it go. True when the event went to the field: the keys it takes
    // do not walk or go back.
    bool Handle(const SDL_Event& event, Scene& scene);
    // The input field that has the keyboard, or null.
    const InputField* focusedField() const { return focused_; }
    // The input field drawn in the last frame drawn and its area on the canvas, or null: where the
    // browser's page lays a text field of its own, the only kind a phone opens its keyboard for.
    const InputField* ShownField(CanvasRect& area) const;
    // The keyboard goes to the field at that canvas point, as at a tap there; none there: none.
    void FocusAt(Scene& scene, float x, float y);
    // The player's text from elsewhere (the page's text field) for the field with the keyboard:
    // his own, so it does not go to the clipboard as a text of the game's would.
    void TypeIntoFocused(std::string_view text);
    void Unfocus() { Focus(nullptr); }
    // Draws a frame only when something visible changed since the last one: a shown widget's
    // fields or an object made, shown, hidden or destroyed (the scene tells, Scene::
    // TakeVisibleChange), the quality level, the window, or one of the front end's own motions
    // still running. Plays the sounds asked for with it. True when it drew; Present() shows it.
    bool DrawIfChanged(Scene& scene);
    // Draws the frame whatever changed, and plays the sounds asked for since the last one.
    void Draw(Scene& scene);
    void Present() { SDL_RenderPresent(renderer_); }
    // The front end's own motions (the action button's slide, sparks, falling rain) still run:
    // the next frames draw even while the scene stands still. The quality level (the system's)
    // chooses which of them there are, and the ground's detail and the labels' smoothing.
    bool Animating() const { return motionsRunning_; }
    int framesDrawn() const { return framesDrawn_; }
    // The frames a second to keep to under a frame-rate limit: the limit itself, or with none
    // (0 or less) the display's refresh, which presents then wait for, where the renderer can
    // wait for it (SDL's software renderer cannot), and else 60.
    double FrameRate(int limit);
    // After the game was built anew: what is kept per object of the old scene goes, as the new
    // scene's objects may sit at the same addresses.
    void ForgetScene();
    // Writes what was drawn last as a PNG; false with a message on stderr when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);

    Uint32 windowId() const { return SDL_GetWindowID(window_); }
    int canvasHeight() const { return canvasHeight_; }
    const Camera& camera() const { return camera_; }
    const LabelCache& labels() const { return *labels_; }
    const GroundTexture& ground() const { return *groundTexture_; }

private:
    void DrawFrame(Scene& scene);
    void FitCanvasToWindow();
    void FitInterface(SceneObject& root) const;
    bool WaitForVsync(bool on);
    double RefreshRate() const;
    void Collect(SceneObject& object);
    void ChooseGround();
    void DrawDropdown(const Dropdown& dropdown, const CanvasRect& area);
    const SDL_Rect* SpriteFacing(const SpriteRenderer& renderer, const SceneObject& object);
    void Listen(const SceneObject& object);
    void DrawWorld();
    void DrawWorldSprite(const WorldSprite& sprite);
    void DrawInterface(SceneObject& object, const CanvasRect& parent);
    void DrawActionButton(SceneObject& object, CanvasRect area);
    void DrawWidgets(const SceneObject& object, const CanvasRect& area);
    void DrawImage(const Image& image, const CanvasRect& area);
    void DrawSparks(const ParticleEffect& effect, const CanvasRect& area);
    void DrawRain(const CanvasRect& area);
    void DrawButtonFrame(const Button& button, const SceneObject& object, const CanvasRect& area);
    const SDL_Rect* SpriteNamed(const std::string& name);
    void Fill(const CanvasRect& r, const Color& c);
    void TapDown(float x, float y, Scene& scene);
    void TapUp(float x, float y, Scene& scene);
    void PressActionKey(Scene& scene);
    void Focus(InputField* field);
    bool Type(const SDL_Event& event);
    void DrawInputField(const InputField& field, const CanvasRect& area);
    const SceneObject* SunkActionButton() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool verbose_;
    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<GroundTexture> groundTexture_;
    std::unique_ptr<LabelCache> labels_;
    std::unique_ptr<AudioOut> audio_;
    SoundRequests sounds_;
    // Per particle effect: the play requests seen so far and when the newest one was seen.
    // An effect unseen so far counts from none, as it sits on a flash shown for that play.
    struct SparkBurst {
        int seen = 0;
        double startedAt = -1;
    };
    std::unordered_map<const ParticleEffect*, SparkBurst> sparks_;
    double sceneTime_ = 0;
    uint64_t drawnFrame_ = 0;  // the scene's frame count at the last frame drawn
    float masterVolume_ = 1;
    int framesDrawn_ = 0;
    bool motionsRunning_ = false;
    bool windowChanged_ = true;  // the window was shown, uncovered or resized
    int qualityLevel_ = -1;      // the quality level of the last frame
    DrawQuality quality_{};      // and what it draws
    int frameRateLimit_ = std::numeric_limits<int>::min();  // the limit FrameRate last saw
    double frameRate_ = 60;                                 // and what it gave
    int canvasHeight_ = kShortestCanvas;                    // from the window's shape

    // Gathered anew each frame; the vectors keep their room.
    const TileMap* ground_ = nullptr;
    Vec3 groundOrigin_;
    GroundExtent groundExtent_;
    std::vector<std::pair<const TileMap*, Vec3>> grounds_;  // reused every frame
    std::unordered_map<const Dropdown*, TextLabel> dropdownLabels_;
    // Per input field, the label that shows its text and the text it was last seen with: a text
    // the game wrote there (the export's save record) also goes to the clipboard, so that the
    // player can paste it elsewhere. The label holds the rows of `shownText` as shown while
    // edited or not, and the field's area in the frame it was last drawn in.
    struct FieldView {
        TextLabel label;
        std::string seen;
        std::string shownText;
        bool shownEditing = false;
        int drawnIn = 0;
        CanvasRect area;
    };
    std::unordered_map<const InputField*, FieldView> fieldViews_;
    InputField* focused_ = nullptr;
    // Per sprite, its art for the four walk directions (null where there is none).
    std::unordered_map<std::string, std::array<const SDL_Rect*, 4>> facingSprites_;
    const SceneObject* player_ = nullptr;
    SceneObject* actionButton_ = nullptr;
    std::vector<WorldSprite> worldSprites_;
    std::vector<SceneObject*> uiRoots_;
    Camera camera_;
    float frameSeconds_ = 0;

    // The action button slides out of its own rectangle: 0 sunk out of sight, 1 fully up.
    float actionShown_ = 0;
    const Button* pressed_ = nullptr;  // compared only, never followed
    std::unordered_set<const Button*> warnedButtons_;
    std::unordered_set<std::string> warnedSprites_;
};

}  // namespace brivell
