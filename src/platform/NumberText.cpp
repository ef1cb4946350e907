#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace brivell {
namespace {

#ifdef __cpp_lib_to_chars
// std::to_chars is locale-free by definition, so the process locale never leaks into the text.
std::string GeneralSevenDigits(float value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseWhole(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}
#else
// A library without floating-point to_chars and from_chars (libc++ 13, the browser build's):
// the C functions, held to the same texts. Its C library knows only the "C" locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What to_chars writes with 7 digits is by definition what "%.7g" writes.
std::string GeneralSevenDigits(float value) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return std::string(buffer, static_cast<size_t>(length));
}

// strtof takes more than from_chars: leading space, '+' and hexadecimal are refused first, and
// a number beyond float's range (read as infinity, or as 0 although a digit is not 0) after.
std::optional<float> ParseWhole(std::string_view text) {
    const std::string_view magnitude = text.substr(text.starts_with('-') ? 1 : 0);
    if (magnitude.empty()) return std::nullopt;
    const bool decimal = IsDigit(magnitude[0]) || magnitude[0] == '.';
    if (decimal && magnitude.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    if (!decimal && !IsLetter(magnitude[0])) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (!decimal) return value;
    const std::string_view digits = magnitude.substr(0, magnitude.find_first_of("eE"));
    const bool nonZero = digits.find_first_of("123456789") != std::string_view::npos;
    if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
    return value;
}
#endif

}  // namespace

std::string NumberText(int value) {
    return std::to_string(value);
}

// The general form with 7 significant digits, as C's "%.7G" writes it in the "C" locale.
std::string NumberText(float value, char decimalSeparator) {
    std::string text = GeneralSevenDigits(value);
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
    return ParseWhole(text);
}

float RoundTwoDecimals(float value) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    const float hundredths = value * 100.0f;
    return std::nearbyint(hundredths) / 100.0f;
}

}  // namespace brivell
