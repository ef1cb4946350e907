#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

namespace brivell {

std::string NumberText(int value) {
    return std::to_string(value);
}

// The general form with 7 significant digits, as C's "%.7G" writes it in the "C" locale.
// std::to_chars is locale-free by definition, so the process locale never leaks into the
// text.
std::string NumberText(float value, char decimalSeparator) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.') {
            c = decimalSeparator;
        } else if (c >= 'a' && c <= 'z') {
            // "e", "inf", "nan" in capitals; toupper would ask the locale.
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string RecordFloatText(float value) {
    return NumberText(value, '.');
}

std::optional<float> ParseRecordFloat(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

float RoundTwoDecimals(float value) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    const float hundredths = value * 100.0f;
    return std::nearbyint(hundredths) / 100.0f;
}

}  // namespace brivell
