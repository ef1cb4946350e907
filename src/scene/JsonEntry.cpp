#include "scene/JsonEntry.h"

#include <algorithm>
#include <limits>

namespace brivell {

JsonEntry::JsonEntry(std::string file, std::string entry, const nlohmann::json& value)
    : file_(std::move(file)), entry_(std::move(entry)), value_(value) {
    if (!value_.is_object()) Fail("is not an object");
}

void JsonEntry::Fail(const std::string& what) const {
    throw ContentError(file_ + ": " + entry_ + ": " + what);
}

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
    if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max()) {
        Fail(std::string("field \"") + key + "\" is out of range");
    }
    return static_cast<float>(v);
}

float JsonEntry::Float(const char* key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}

int JsonEntry::Int(const char* key) const {
    const auto& field = Field(key, &nlohmann::json::is_number_integer, "a whole number");
    const auto v = field.get<long long>();
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
        Fail(std::string("field \"") + key + "\" is out of range");
    }
    return static_cast<int>(v);
}

int JsonEntry::Int(const char* key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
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
    text.Finish();
    return result;
}

Vec3 JsonEntry::Point(const char* key) const {
    const auto& field = Array(key);
    if (field.size() != 2 || !field[0].is_number() || !field[1].is_number()) {
        Fail(std::string("field \"") + key + "\" is not a point [x, y]");
    }
    return {field[0].get<float>(), field[1].get<float>(), 0};
}

std::pair<float, float> JsonEntry::Range(const char* key) const {
    const auto& field = Array(key);
    if (field.size() != 2 || !field[0].is_number() || !field[1].is_number()) {
        Fail(std::string("field \"") + key + "\" is not a range [min, max]");
    }
    const auto range = std::pair(field[0].get<float>(), field[1].get<float>());
    if (range.first > range.second) Fail(std::string("field \"") + key + "\" has min above max");
    return range;
}

Color JsonEntry::Rgba(const char* key) const {
    const auto& field = Array(key);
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

JsonEntry JsonEntry::Child(const nlohmann::json& value, const std::string& what) const {
    return JsonEntry(file_, entry_ + ", " + what, value);
}

void JsonEntry::Finish() const {
    for (const auto& [key, unused] : value_.items()) {
        if (!read_.contains(key)) Fail("unknown field \"" + key + "\"");
    }
}

}  // namespace brivell
