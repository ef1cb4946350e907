// The content loader: any file of content/ may be edited by hand, so whatever a file holds,
// loading must end in content or in a ContentError, never in a crash or a hang; content that
// loads must build a scene that runs; the sprite sheets must read into whole pictures.
//
// Input: the first line names a file of the content folder ("items.json",
// "sprites/valley.txt"); the rest of the input takes that file's place. A name that is not one
// of the files picks one by its bytes, so every input reaches some file.

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/render/Sprites.h"
#include "platform/Headless.h"
#include "scene/Content.h"
#include "scene/MakeGame.h"

namespace brivell::fuzz {
namespace {

namespace fs = std::filesystem;

struct ContentCopy {
    fs::path dir;
    std::vector<std::string> files;  // relative to dir, in name order
    std::vector<std::string> originals;
};

// The default content copied once into the scratch folder; each input edits one file of it and
// puts the file back afterwards.
ContentCopy& Copy() {
    static ContentCopy copy = [] {
        ContentCopy c;
        c.dir = ScratchFolder() / "content";
        fs::copy(BRIVELL_SOURCE_CONTENT, c.dir, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(c.dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".json" || ext == ".txt")) {
                c.files.push_back(fs::relative(entry.path(), c.dir).string());
            }
        }
        std::sort(c.files.begin(), c.files.end());
        for (const std::string& file : c.files)
            c.originals.push_back(ReadFile(c.dir / file));
        return c;
    }();
    return copy;
}

size_t PickFile(const ContentCopy& copy, std::string_view name) {
    const auto named = std::find(copy.files.begin(), copy.files.end(), name);
    if (named != copy.files.end()) return static_cast<size_t>(named - copy.files.begin());
    const unsigned sum = std::accumulate(name.begin(), name.end(), 0u,
                                         [](unsigned s, char c) { return s * 31 + uint8_t(c); });
    return sum % copy.files.size();
}

void CheckSprites(const fs::path& folder) {
    const SpriteSet set = LoadSprites(folder);
    for (const SpriteImage& sprite : set.sprites) {
        Require(sprite.width >= 0 && sprite.height >= 0, "a sprite has a size");
        Require(sprite.pixels.size() == static_cast<size_t>(sprite.width) * sprite.height,
                "a sprite holds one pixel per place");
    }
    const AtlasLayout atlas = PackAtlas(set.sprites, 1024);
    Require(atlas.places.size() == set.sprites.size(), "every sprite has a place in the atlas");
    for (size_t i = 0; i < atlas.places.size(); ++i) {
        const AtlasPlace& at = atlas.places[i];
        Require(at.x >= 0 && at.y >= 0 && at.x + set.sprites[i].width <= atlas.width &&
                    at.y + set.sprites[i].height <= atlas.height,
                "a sprite lies inside the atlas");
    }
}

// Content that loads is content the game runs on: a few seconds of play, walking about.
void PlayOn(const Content& content) {
    HeadlessPlatform device;
    std::unique_ptr<Scene> game;
    try {
        game = MakeGame(device.platform(), content);
    } catch (const ContentError&) {
        return;  // the builders may refuse what only they can check
    }
    const Vec3 walks[] = {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}};
    for (int frame = 0; frame < 30; ++frame) {
        device.input.walkDirection = walks[frame / 10];
        game->RunFrame(0.1f);
    }
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell;
    using namespace brivell::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    ContentCopy& copy = Copy();
    const size_t file = PickFile(copy, input.substr(0, lineEnd));
    const fs::path path = copy.dir / copy.files[file];
    WriteFile(path, input.substr(std::min(lineEnd + 1, input.size())));

    if (copy.files[file].starts_with("sprites/")) {
        CheckSprites(path.parent_path());
    } else {
        try {
            PlayOn(LoadContent(copy.dir));
        } catch (const ContentError& error) {
            Require(std::string_view(error.what()).find(copy.files[file]) != std::string::npos,
                    "a content error names the file that is wrong");
        }
    }
    WriteFile(path, copy.originals[file]);
    return 0;
}
