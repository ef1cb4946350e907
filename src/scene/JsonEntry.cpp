/*
 * Turns parsed JSON into typed values, and any mismatch into a ContentError that says where it is.
 * The typed readers go through Field, which checks presence and type and notes the key as asked
 * for; range checks follow on the value. Finish compares the noted keys with those present, so it
 * must be called last, after the optional fields have been asked for too. Nested objects get a
 * reader of their own through Child.
 */
#include "scene/JsonEntry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/NumberText.h"

namespace brivell {
namespace {

// Kept as a double so that the comparison happens before narrowing: converting a double beyond a
// float's range is undefined.
constexpr double kFloatMost = std::numeric_limits<float>::max();

// False for NaN too.
bool FitsFloat(double v) {
    return v >= -kFloatMost && v <= kFloatMost;
}

// Expects a whole number. For example, 18446744073709551615 read as signed would be -1 and pass
// for an int.
bool FitsInt(const nlohmann::json& v) {
    // Read as signed, an unsigned number above the signed range would wrap to a negative one.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= std::numeric_limits<int>::max();
    const auto n = v.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

nlohmann::json ParseContentFile(const ContentFiles& files, std::string_view name) {
    const auto text = files.texts.find(name);
    const std::string file = (files.dir / name).string();
    if (text == files.texts.end()) throw ContentError(file + ": cannot be read");
    try {
        // The base exception is caught because a number such as 1e999 raises an out-of-range
        // error, not a parse error.
        return nlohmann::json::parse(text->second);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
}

// The value is kept by reference, so the parsed document must outlive this reader and its
// children.
JsonEntry::JsonEntry(std::string file, std::string entry, const nlohmann::json& value)
    : file_(std::move(file)), entry_(std::move(entry)), value_(value) {
    if (!value_.is_object()) Fail("is not an object");
}

void JsonEntry::Fail(const std::string& what) const {
    throw ContentError(file_ + ": " + entry_ + ": " + what);
}

void JsonEntry::FailOutside(const char* key, const std::string& min, const std::string& max) const {
    Fail(std::string(key) + " is not " + min + " to " + max);
}

// Notes the key even when it is absent, which makes an optional field known to Finish. Finish
// walks only the keys present, so an absent one does no harm.
bool JsonEntry::Has(const char* key) const {
    read_.insert(key);
    return value_.contains(key);
}

const nlohmann::json& JsonEntry::Field(const char* key, bool (nlohmann::json::*is)() const noexcept,
                                       const char* kind) const {
    read_.insert(key);
    const auto it = value_.find(key);
    if (it == value_.end()) Fail(std::string("missing field \"") + key + "\"");
    if (!((*it).*is)()) Fail(std::string("field \"") + key + "\" is not " + kind);
    return *it;
}

float JsonEntry::Float(const char* key) const {
    const double v = Field(key, &nlohmann::json::is_number, "a number").get<double>();
    if (!FitsFloat(v)) Fail(std::string("field \"") + key + "\" is out of range");
    return static_cast<float>(v);
}

// The fallback stands in for an absent key only: a null or a text under the key still fails. The
// other readers with a fallback work alike.
float JsonEntry::Float(const char* key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}

float JsonEntry::FloatIn(const char* key, float min, float max) const {
    const float v = Float(key);
    // Compared after narrowing to float, so a written 0.1 meets a bound of 0.1f, which as a double
    // is slightly above 0.1.
    if (v < min || v > max) FailOutside(key, NumberText(min), NumberText(max));
    return v;
}

float JsonEntry::FloatIn(const char* key, float min, float max, float fallback) const {
    return Has(key) ? FloatIn(key, min, max) : fallback;
}

int JsonEntry::Int(const char* key) const {
    // A number written 3.0 is stored as floating point and fails here.
    const auto& field = Field(key, &nlohmann::json::is_number_integer, "a whole number");
    if (!FitsInt(field)) Fail(std::string("field \"") + key + "\" is out of range");
    return field.get<int>();
}

int JsonEntry::Int(const char* key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}

int JsonEntry::Count(const char* key) const {
    const int v = Int(key);
    if (v < 0) Fail(std::string(key) + " is below 0");
    return v;
}

bool JsonEntry::Bool(const char* key, bool fallback) const {
    return Has(key) ? Field(key, &nlohmann::json::is_boolean, "true or false").get<bool>()
                    : fallback;
}

std::string JsonEntry::String(const char* key) const {
    return Field(key, &nlohmann::json::is_string, "a text").get<std::string>();
}

LocalText JsonEntry::Text(const char* key) const {
    const JsonEntry text = Child(Object(key), std::string("field \"") + key + "\"");
    LocalText result{text.String("pl"), text.String("en")};
    // Both languages are required, and a further key beside them fails.
    text.Finish();
    return result;
}

Vec3 JsonEntry::PointOf(const nlohmann::json& p, const std::string& what) const {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        Fail(what + " is not a point [x, y]");
    }
    const double x = p[0].get<double>();
    const double y = p[1].get<double>();
    if (!FitsFloat(x) || !FitsFloat(y)) Fail(what + " is out of range");
    return {static_cast<float>(x), static_cast<float>(y), 0};
}

Vec3 JsonEntry::Point(const char* key) const {
    return PointOf(Array(key), std::string("field \"") + key + "\"");
}

std::vector<Vec3> JsonEntry::Points(const char* key) const {
    std::vector<Vec3> points;
    const auto& list = Array(key);
    for (size_t i = 0; i < list.size(); ++i)
        points.push_back(PointOf(list[i], "point " + std::to_string(i)));
    return points;
}

std::pair<float, float> JsonEntry::Range(const char* key, float lowest, float highest) const {
    const auto& field = Array(key);
    if (field.size() != 2 || !field[0].is_number() || !field[1].is_number()) {
        Fail(std::string("field \"") + key + "\" is not a range [min, max]");
    }
    const double min = field[0].get<double>();
    const double max = field[1].get<double>();
    // This bounds only the outer sides; the check after it closes the gap. With bounds 0 to 10,
    // [12, 3] passes here, as 12 >= 0 and 3 <= 10, and fails below as min above max. Equal ends
    // are allowed.
    if (!(min >= lowest && max <= highest)) {
        FailOutside(key, NumberText(lowest), NumberText(highest));
    }
    if (min > max) Fail(std::string("field \"") + key + "\" has min above max");
    return {static_cast<float>(min), static_cast<float>(max)};
}

Color JsonEntry::Rgba(const char* key) const {
    const auto& field = Array(key);
    // The size is tested first, so a colour without its alpha fails instead of getting a default.
    const bool fractions =
        field.size() == 4 && std::all_of(field.begin(), field.end(), [](const auto& v) {
            return v.is_number() && v.template get<double>() >= 0 && v.template get<double>() <= 1;
        });
    if (!fractions)
        Fail(std::string("field \"") + key + "\" is not a colour [r, g, b, a] of 0 to 1");
    return {field[0].get<float>(), field[1].get<float>(), field[2].get<float>(),
            field[3].get<float>()};
}

const nlohmann::json& JsonEntry::Array(const char* key) const {
    return Field(key, &nlohmann::json::is_array, "a list");
}

const nlohmann::json& JsonEntry::Object(const char* key) const {
    return Field(key, &nlohmann::json::is_object, "an object");
}

// The place in a failure grows with each level, parent first. The child notes its own keys, so it
// needs its own Finish.
JsonEntry JsonEntry::Child(const nlohmann::json& value, const std::string& what) const {
    return JsonEntry(file_, entry_ + ", " + what, value);
}

void JsonEntry::Finish() const {
    for (const auto& [key, unused] : value_.items()) {
        if (!read_.contains(key)) Fail("unknown field \"" + key + "\"");
    }
}

}  // namespace brivell
