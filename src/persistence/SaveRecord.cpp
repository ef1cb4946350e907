/*
 * Turns a GameState into one text and back, with both directions walking the field table so that
 * they agree on order and form. Reading goes from the outside in: the version tag, then the number
 * of fields, then each value, and the first fault ends it.
 */
#include "persistence/SaveRecord.h"

#include "persistence/RecordFields.h"
#include "platform/TextPieces.h"

namespace brivell {
namespace {

constexpr char kFieldSeparator = '@';
constexpr char kVersionSeparator = '$';

RecordRead Fault(RecordFault fault, std::string detail) {
    // The -1 says that the fault lies in no single field.
    return {std::nullopt, {fault, -1, std::move(detail)}};
}

}  // namespace

std::string WriteRecord(const GameState& state) {
    std::string text;
    text.reserve(4096);
    for (const RecordField& field : RecordFields()) {
        // Field 0 gets no separator before it, so 67 fields carry 66 of them.
        if (field.number > 0) text.push_back(kFieldSeparator);
        field.write(state, text);
    }
    text.push_back(kVersionSeparator);
    text.append(kRecordVersion);
    return text;
}

RecordRead ReadRecord(std::string_view record) {
    if (record.empty()) return Fault(RecordFault::Empty, "the record is empty");
    const std::vector<std::string_view> parts = Split(record, kVersionSeparator);
    // The size is tested first: without a "$" there is no parts[1] to compare.
    if (parts.size() < 2 || parts[1] != kRecordVersion) {
        return Fault(RecordFault::OtherVersion,
                     "the record does not end with $" + std::string(kRecordVersion));
    }
    if (parts.size() > 2) {
        return Fault(RecordFault::FieldCount, "text follows the version tag");
    }
    const std::vector<std::string_view> fields = Split(parts[0], kFieldSeparator);
    // The exact count keeps fields[field.number] below within the vector.
    if (fields.size() != kRecordFields) {
        return Fault(RecordFault::FieldCount, "the record has " + std::to_string(fields.size()) +
                                                  " fields, not " + std::to_string(kRecordFields));
    }
    GameState state;
    for (const RecordField& field : RecordFields()) {
        const std::string_view text = fields[field.number];
        if (const std::optional<std::string> wrong = field.read(text, state)) {
            // The partly filled state is dropped here, and the detail quotes at most 40 bytes of
            // the bad text.
            return {std::nullopt,
                    {RecordFault::BadValue, field.number,
                     "field " + std::to_string(field.number) + " (" + std::string(field.name) +
                         ") \"" + std::string(text.substr(0, 40)) + "\" " + *wrong}};
        }
    }
    return {std::move(state), {}};
}

std::string_view RecordFieldName(int field) {
    if (field < 0 || field >= kRecordFields) return "";
    return RecordFields()[field].name;
}

}  // namespace brivell
