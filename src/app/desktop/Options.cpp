#include "app/desktop/Options.h"

#include <charconv>

namespace brivell {

const char* const kUsage =
    "usage: brivell [--lang pl|en] [--data-dir DIR] [--content DIR] [--verbose]\n"
    "               [--headless] [--frames N] [--screenshot FILE.png]\n"
    "       brivell --deliver-notifications\n";

namespace {

std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--deliver-notifications") {
            options.deliverNotifications = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames" && hasValue) {
            const auto count = ParseCount(value());
            if (!count) return {std::nullopt, "--frames takes a whole number"};
            options.frames = *count;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = value();
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = value();
        } else if (arg == "--content" && hasValue) {
            options.contentDir = value();
        } else if (arg == "--lang" && hasValue) {
            const std::string& lang = value();
            if (lang != "pl" && lang != "en") return {std::nullopt, "--lang takes pl or en"};
            options.language = lang == "pl" ? 0 : 1;
        } else {
            return {std::nullopt, "unknown argument: " + arg};
        }
    }
    // The screenshot is of the last frame: without one the run would end as if it were written.
    if (!options.screenshot.empty() && options.frames < 1)
        return {std::nullopt, "--screenshot needs --frames N with N at least 1"};
    return {options, ""};
}

}  // namespace brivell
