#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Values.h"
#include "scene/Content.h"

namespace brivell {

// Reads the fields of one entry of a content file. Every failure names the file, the entry and
// the field; a field the entry does not know is an error too, so a misspelt key never passes
// for a default value.
class JsonEntry {
public:
    JsonEntry(std::string file, std::string entry, const nlohmann::json& value);

    bool Has(const char* key) const;
    float Float(const char* key) const;
    float Float(const char* key, float fallback) const;
    // From min to max, both included.
    float FloatIn(const char* key, float min, float max) const;
    float FloatIn(const char* key, float min, float max, float fallback) const;
    int Int(const char* key) const;
    int Int(const char* key, int fallback) const;
    // How many of something: 0 or more.
    int Count(const char* key) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key) const;
    LocalText Text(const char* key) const;
    Vec3 Point(const char* key) const;
    std::vector<Vec3> Points(const char* key) const;
    // [min, max], both from `lowest` to `highest`.
    std::pair<float, float> Range(const char* key, float lowest, float highest) const;
    // [r, g, b, a], each 0 to 1.
    Color Rgba(const char* key) const;
    const nlohmann::json& Array(const char* key) const;
    const nlohmann::json& Object(const char* key) const;

    // An entry of an array field, read by its own JsonEntry.
    JsonEntry Child(const nlohmann::json& value, const std::string& what) const;
    // Fails on any field that was never asked for.
    void Finish() const;
    [[noreturn]] void Fail(const std::string& what) const;

private:
    // A point [x, y] whose coordinates a float holds; `what` names it in the failure.
    Vec3 PointOf(const nlohmann::json& value, const std::string& what) const;
    [[noreturn]] void FailOutside(const char* key, const std::string& min,
                                  const std::string& max) const;
    const nlohmann::json& Field(const char* key, bool (nlohmann::json::*is)() const noexcept,
                                const char* kind) const;

    std::string file_;
    std::string entry_;
    const nlohmann::json& value_;
    mutable std::set<std::string> read_;
};

// One content file as JSON; a file that could not be read, or is not JSON (a number too large
// for any type included), fails naming the file.
nlohmann::json ParseContentFile(const ContentFiles& files, std::string_view name);

}  // namespace brivell
