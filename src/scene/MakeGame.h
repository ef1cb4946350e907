#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Scene.h"

namespace brivell {

struct BuildContext;
struct Content;

// The build order: every builder once, into the context's scene, which is not begun. Objects
// tick in creation order and the interface draws in it, so a builder goes where its objects
// belong, after the builders whose fields it reads. Tests build their small worlds with it too.
void BuildGame(BuildContext& c);

// The whole game scene from content/, begun and ready for its first frame. Throws ContentError
// naming the file and the entry when the content is broken.
std::unique_ptr<Scene> MakeGame(Platform& platform, const std::filesystem::path& contentDir);
std::unique_ptr<Scene> MakeGame(Platform& platform, const Content& content);

// content/ read once, for a front end that builds the game from it more than once (an imported
// save takes effect in a game built anew). Throws ContentError as MakeGame does.
std::shared_ptr<const Content> ReadContent(const std::filesystem::path& contentDir);

// A language by the code a front end is given it in (--lang, ?lang=): "pl" Polish (0), "en"
// English (1); nothing for any other code.
std::optional<int> LanguageOfCode(std::string_view code);
// A language chosen before the game is made (0 Polish, 1 English): the game plays in it, and the
// first start does not ask for one.
void StoreChosenLanguage(Prefs& prefs, int language);

}  // namespace brivell
