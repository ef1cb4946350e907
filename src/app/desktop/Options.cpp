/*
 * Turns the command line into an Options value or, at the first argument it can't take, into a
 * message for the player. ParseOptions goes through the arguments once from left to right: flags
 * go to TakeFlag, and an option with a value goes to TakeValue together with the argument after
 * it. Rules that join two options are checked only after the last argument, so their order on the
 * line doesn't matter. An option given twice keeps its last value.
 */
#include "app/desktop/Options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "scene/MakeGame.h"

namespace brivell {

const char* const kUsage =
    "usage: brivell [--lang pl|en] [--data-dir DIR] [--content DIR] [--verbose]\n"
    "               [--renderer auto|software|accelerated] [--window WxH]\n"
    "               [--headless] [--frames N] [--screenshot FILE.png]\n"
    "       brivell --deliver-notifications\n";

namespace {

// A name added here also needs its line in TakeFlag, or it is accepted and does nothing.
constexpr const char* Flags[] = {"--headless", "--deliver-notifications", "--verbose"};
// A name added here needs its own branch in TakeValue, where whatever no branch names is read as a
// language code.
constexpr const char* ValueOptions[] = {"--frames", "--screenshot", "--data-dir", "--content",
                                        "--lang",   "--renderer",   "--window"};
// A headless window is a picture in memory: 8192 x 8192 is 256 MiB already.
constexpr int kLargestWindowSide = 8192;

bool IsOneOf(const std::string& arg, const auto& names) {
    return std::find(std::begin(names), std::end(names), arg) != std::end(names);
}

bool IsOption(const std::string& arg) {
    return IsOneOf(arg, Flags) || IsOneOf(arg, ValueOptions);
}

// The whole text must be a number that fits an int: "12a" stops before its end, "-5" is below
// zero, and an empty or overflowing text gives an error, so each yields nothing.
std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// "WxH", each side from 1 to kLargestWindowSide.
bool TakeWindowSize(Options& options, const std::string& text) {
    // "720x1558" splits at index 3 into 720 and 1558; a second "x" stays in the height, which
    // ParseCount then refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const auto width = ParseCount(text.substr(0, x));
    const auto height = ParseCount(text.substr(x + 1));
    auto fits = [](const std::optional<int>& side) {
        return side && *side >= 1 && *side <= kLargestWindowSide;
    };
    // Both sides are checked before either is stored, so a refused size leaves the options
    // unchanged.
    if (!fits(width) || !fits(height)) return false;
    options.windowWidth = *width;
    options.windowHeight = *height;
    return true;
}

OptionsResult Refused(std::string error) {
    return {std::nullopt, std::move(error)};
}

// Empty when the value is taken; else why not.
std::string TakeValue(Options& options, const std::string& option, const std::string& value) {
    // An empty path would quietly stand for the default one.
    if (value.empty()) return option + " needs a value, not an empty one";
    if (option == "--frames") {
        const auto count = ParseCount(value);
        if (!count) return "--frames takes a whole number";
        // Zero is taken here and is enough for --headless, but not for --screenshot.
        options.frames = *count;
    } else if (option == "--screenshot") {
        options.screenshot = value;
    } else if (option == "--data-dir") {
        options.dataDir = value;
    } else if (option == "--content") {
        options.contentDir = value;
    } else if (option == "--renderer") {
        if (value != "auto" && value != "software" && value != "accelerated")
            return "--renderer takes auto, software or accelerated";
        options.renderer = value;
    } else if (option == "--window") {
        if (!TakeWindowSize(options, value))
            return "--window takes WIDTHxHEIGHT in pixels, such as 720x1558, each from 1 to 8192";
    } else if (const std::optional<int> language = LanguageOfCode(value)) {
        options.language = language;
    } else {
        return "--lang takes pl or en";
    }
    return "";
}

void TakeFlag(Options& options, const std::string& flag) {
    if (flag == "--headless") options.headless = true;
    if (flag == "--deliver-notifications") options.deliverNotifications = true;
    if (flag == "--verbose") options.verbose = true;
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (IsOneOf(arg, Flags)) {
            TakeFlag(options, arg);
            continue;
        }
        if (!IsOneOf(arg, ValueOptions)) return Refused("unknown argument: " + arg);
        // "--data-dir --verbose" counts as a missing value; a folder of that name can still be
        // given as "./--verbose".
        if (i + 1 == args.size() || IsOption(args[i + 1])) return Refused(arg + " needs a value");
        // The increment steps over the value, so the loop doesn't read it as an argument of its
        // own.
        const std::string why = TakeValue(options, arg, args[++i]);
        if (!why.empty()) return Refused(why);
    }
    // The screenshot is of the last frame: without one the run would end as if it were written.
    if (!options.screenshot.empty() && options.frames < 1)
        return Refused("--screenshot needs --frames N with N at least 1");
    // Nobody sees a headless run, and without a count it would spin a core without end.
    if (options.headless && options.frames < 0) return Refused("--headless needs --frames N");
    return {options, ""};
}

}  // namespace brivell
