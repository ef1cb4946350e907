#pragma once

// The save record's 67 fields as one table: each field's number, name, text form, the value of
// GameState it is read into, the member of the running game it is taken from and put back into,
// and what it may hold. Writing, reading, capture, apply and the checks all walk this table, in
// record order; a new field is one more row.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "persistence/SaveRecord.h"

namespace brivell {

class Clock;
struct SavedParts;

enum class FieldForm {
    Float,           // a finite 32-bit float in the general form of at most 7 digits
    Int,             // a 32-bit signed integer
    Flag,            // "1" or "0"
    Date,            // the binary form of a date-time, a 64-bit signed integer
    IntList,         // ints joined by "#"; no entries is an empty field
    LooseIntList,    // the same, but a piece that is not a number reads as 0
    LooseFloatList,  // floats joined by "#"; a piece that is not a number reads as 0
    TextList,        // texts joined by "#", each as it is
};

struct RecordField {
    int number;
    std::string_view name;  // what it holds, in English, for the debug log
    FieldForm form;
    // Appends the value's text.
    void (*write)(const GameState& state, std::string& out);
    // Reads the text into the state; what is wrong with the text when it is not of the form.
    std::optional<std::string> (*read)(std::string_view text, GameState& state);
    void (*capture)(const SavedParts& parts, Clock& clock, GameState& state);
    // Only for a state whose every field fits.
    void (*apply)(const GameState& state, SavedParts& parts, Clock& clock);
    // Whether the running game can take the value and a rule of the game could have made it;
    // why not, when not.
    std::optional<std::string> (*fits)(const GameState& state, const SavedParts& parts,
                                       Clock& clock);
};

// The table, by field number.
std::span<const RecordField> RecordFields();

}  // namespace brivell
