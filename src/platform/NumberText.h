#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace brivell {

// The one way numbers become text in labels: integers plainly, floats in the general form with at
// most 7 significant digits, written with the given decimal separator.
std::string NumberText(int value);
std::string NumberText(float value, char decimalSeparator = '.');

// The float form of the save record: like the label form, always with '.'.
std::string RecordFloatText(float value);
std::optional<float> ParseRecordFloat(std::string_view text);

// A whole number in plain decimal, as NumberText writes it: the whole text, a leading "-" at
// most, nothing before or after it, and within the type's range.
template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    Integer value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// value x 100 rounded half to even, divided by 100, all in single precision.
float RoundTwoDecimals(float value);

}  // namespace brivell
