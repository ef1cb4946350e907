// The content loader: any file of content/ may be edited by hand, so whatever a file holds,
// loading must end in content or in a ContentError, never in a crash or a hang; content that
// loads must build a scene that runs; the sprite sheets must read into whole pictures.
//
// Input: the first line names a file of the content folder ("items.json",
// "sprites/valley.txt"); the rest of the input takes that file's place. A name that is not one
// of the files picks one by its bytes, so every input reaches some file.
//
// The default files are read into memory and loaded once. An input takes its file's place among
// them, and only that file is read again over the default's content, as the loader allows
// (ReloadContent); a sheet is read from the sprites the sheets before it gave. A scene is built
// only for content that loads and is not the default's: the default's scene plays in every other
// target.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/render/Sprites.h"
#include "platform/Headless.h"
#include "scene/Content.h"
#include "scene/JsonEntry.h"
#include "scene/MakeGame.h"

namespace brivell::fuzz {
namespace {

constexpr std::string_view SheetFolder = "sprites/";

// The default content, and what each of its files gives.
struct Default {
    ContentFiles files = ReadContentFiles(BRIVELL_SOURCE_CONTENT);
    Content content = LoadContent(files);
    std::vector<std::string> names;                                // every file, in name order
    std::map<std::string, nlohmann::json, std::less<>> documents;  // of the JSON files
    std::vector<SpriteImage> sprites;                        // of every sheet, in reading order
    std::map<std::string, size_t, std::less<>> firstSprite;  // where each sheet's begin

    Default() {
        for (const auto& [name, text] : files.texts) {
            names.push_back(name);
            if (!name.starts_with(SheetFolder)) {
                documents.emplace(name, ParseContentFile(files, name));
                continue;
            }
            firstSprite.emplace(name, sprites.size());
            Require(ParseSpriteSheet(text, SheetName(name), sprites).empty(),
                    "the default sheets read");
        }
    }

    static std::string_view SheetName(std::string_view name) {
        return name.substr(SheetFolder.size());
    }
};

Default& TheDefault() {
    static Default d;
    return d;
}

size_t PickFile(const Default& d, std::string_view name) {
    const auto named = std::find(d.names.begin(), d.names.end(), name);
    if (named != d.names.end()) return static_cast<size_t>(named - d.names.begin());
    const unsigned sum = std::accumulate(name.begin(), name.end(), 0u,
                                         [](unsigned s, char c) { return s * 31 + uint8_t(c); });
    return sum % d.names.size();
}

void CheckPictures(const std::vector<SpriteImage>& sprites) {
    for (const SpriteImage& sprite : sprites) {
        Require(sprite.width >= 0 && sprite.height >= 0, "a sprite has a size");
        Require(sprite.pixels.size() == static_cast<size_t>(sprite.width) * sprite.height,
                "a sprite holds one pixel per place");
    }
    const AtlasLayout atlas = PackAtlas(sprites, 1024);
    Require(atlas.places.size() == sprites.size(), "every sprite has a place in the atlas");
    for (size_t i = 0; i < atlas.places.size(); ++i) {
        const AtlasPlace& at = atlas.places[i];
        Require(at.x >= 0 && at.y >= 0 && at.x + sprites[i].width <= atlas.width &&
                    at.y + sprites[i].height <= atlas.height,
                "a sprite lies inside the atlas");
    }
}

// The sheets read in name order as the game reads them, up to the first fault, with `sheet`
// holding `text`: the sheets before it are read already, the ones after it read again, as they
// may draw on its sprites.
void CheckSheets(Default& d, const std::string& sheet, std::string_view text) {
    std::vector<SpriteImage>& sprites = d.sprites;
    const auto first = sprites.begin() + static_cast<std::ptrdiff_t>(d.firstSprite.at(sheet));
    std::vector<SpriteImage> kept(std::make_move_iterator(first),
                                  std::make_move_iterator(sprites.end()));
    sprites.erase(first, sprites.end());
    const size_t before = sprites.size();
    std::string fault = ParseSpriteSheet(text, Default::SheetName(sheet), sprites);
    for (auto later = d.files.texts.upper_bound(sheet);
         fault.empty() && later != d.files.texts.end() && later->first.starts_with(SheetFolder);
         ++later) {
        fault = ParseSpriteSheet(later->second, Default::SheetName(later->first), sprites);
    }
    CheckPictures(sprites);
    sprites.resize(before);
    std::move(kept.begin(), kept.end(), std::back_inserter(sprites));
}

// Content that loads is content the game runs on: a few frames of play, walking three ways.
void PlayOn(const Content& content) {
    HeadlessPlatform device;
    std::unique_ptr<Scene> game;
    try {
        game = MakeGame(device.platform(), content);
    } catch (const ContentError&) {
        return;  // the builders may refuse what only they can check
    }
    const Vec3 walks[] = {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}};
    for (const Vec3& walk : walks) {
        device.input.walkDirection = walk;
        game->RunFrame(0.1f);
    }
}

// The edited file read over the default, and a scene built when it loads other content.
void CheckFile(Default& d, const std::string& name) {
    try {
        const Content content = ReloadContent(d.content, d.files, name);
        if (nlohmann::json::parse(d.files.texts.at(name)) != d.documents.at(name)) PlayOn(content);
    } catch (const ContentError& error) {
        Require(std::string_view(error.what()).find(name) != std::string::npos,
                "a content error names the file that is wrong");
    }
}

}  // namespace
}  // namespace brivell::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brivell::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    Default& d = TheDefault();
    const std::string& name = d.names[PickFile(d, input.substr(0, lineEnd))];
    const std::string_view text = input.substr(std::min(lineEnd + 1, input.size()));
    if (name.starts_with(SheetFolder)) {
        CheckSheets(d, name, text);
        return 0;
    }
    std::string& held = d.files.texts.at(name);
    std::string original(text);
    held.swap(original);
    CheckFile(d, name);
    held.swap(original);
    return 0;
}
