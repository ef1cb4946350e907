/*
 * Turns a fuzzer's raw bytes into typed values, mutates save records along their separators, and
 * handles scratch files and failed properties. The readers share one view and take from its front,
 * so the order of calls decides which bytes each value gets. MutateRecord cuts the text before its
 * last '$' into fields at '@', MutateField changes one of them whole or by an entry between '#'
 * signs, and the joined text goes back into the caller's buffer.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/TextPieces.h"

namespace brivell::fuzz {

// Past the end this gives 0, so an Integer cut short keeps what it got as its low bytes: a lone 05
// read as two bytes is 5.
uint8_t FuzzInput::Byte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
}

double FuzzInput::Real() {
    const auto bits = Integer<uint64_t>();
    double value;
    // Copying the bits lets any double turn up, infinities included: the bytes 00 00 00 00 00 00
    // F0 3F give 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The length is read before the rest is measured.
std::string FuzzInput::ShortText() {
    const size_t asked = Byte();
    // Asking for 200 bytes with 5 left gives those 5; remove_prefix past the end would be
    // undefined.
    const size_t length = std::min(asked, bytes_.size());
    std::string text(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return text;
}

std::string FuzzInput::LongText() {
    // The low byte comes first, so 2C 01 asks for 300 bytes.
    const size_t asked = Integer<uint16_t>();
    const size_t length = std::min(asked, bytes_.size());
    std::string text(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return text;
}

// The result views the caller's buffer and is valid only as long as that buffer is.
std::string_view FuzzInput::Rest() {
    const std::string_view rest = bytes_;
    bytes_ = {};
    return rest;
}

namespace {

// Values at the edges of the record's forms: floats that are not finite, past the float range
// or below its smallest step, signed zero, whole numbers at and past 32 and 64 bits, the
// missions' marks, and bag entries at places and of items past their ends.
constexpr std::string_view kEdgeValues[] = {
    "nan",
    "-nan",
    "NaN",
    "inf",
    "-inf",
    "INF",
    "infinity",
    "-0",
    "0",
    "1",
    "-1",
    "0.5",
    "-0.01",
    "1e39",
    "-1e39",
    "3.4e38",
    "-3.4e38",
    "1E-45",
    "1e-39",
    "16777217",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967296",
    "9223372036854775807",
    "-9223372036854775808",
    "3155378975999999999",
    "99999",
    "9999",
    "95",
    "94",
    "93",
    "",
    "0|9",
    "6|9",
    "7|9",
    "46|31",
    "47|9",
    "-1|9",
    "3|-1",
    "0|99999",
    "|",
};

// Pieces of their own, which the mutations change in place.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    const std::vector<std::string_view> pieces = Split(text, separator);
    return {pieces.begin(), pieces.end()};
}

// Empty pieces keep their separators, so later fields keep their places: "a", "" and "b" joined
// with '@' give a@@b.
std::string JoinWith(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text.push_back(separator);
        text += pieces[i];
    }
    return text;
}

// The bytes of one piece mutated by libFuzzer, allowed to grow a little.
void MutateBytes(std::string& piece) {
    const size_t size = piece.size();
    // libFuzzer needs the spare room inside the buffer, and the second resize cuts it to the size
    // returned: a 3-byte piece gets 19 bytes, and a result of 7 leaves 7.
    piece.resize(size + 16);
    piece.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(piece.data()), size, piece.size()));
}

// One field of the record (the fields before the version tag) changed in one way.
void MutateField(std::vector<std::string>& fields, std::minstd_rand& draw) {
    const auto pick = [&draw](size_t count) { return static_cast<size_t>(draw() % count); };
    const std::string_view edge = kEdgeValues[pick(std::size(kEdgeValues))];
    std::string& field = fields[pick(fields.size())];
    // The entries are copies, so the field can be overwritten while they are in use.
    std::vector<std::string> entries = SplitAt(field, '#');
    switch (pick(5)) {
        case 0:
            field = edge;
            return;
        case 1:
            entries[pick(entries.size())] = edge;
            break;
        case 2:
            // Two entries alike: two items at one bag place, a land known twice.
            entries[pick(entries.size())] = std::string(entries[pick(entries.size())]);
            break;
        case 3:
            // The draw may pick the same field again, which then stays as it was.
            field = std::string(fields[pick(fields.size())]);
            return;
        default:
            MutateBytes(entries[pick(entries.size())]);
            break;
    }
    field = JoinWith(entries, '#');
}

std::filesystem::path MakeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brivell-fuzz-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so the pattern must be writable and is
    // the path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::filesystem::path& Scratch() {
    static std::filesystem::path folder = MakeScratchFolder();
    return folder;
}

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Scratch(), ignored);
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const bool removedAtExit = std::atexit(RemoveScratch) == 0;
    (void)removedAtExit;
    return Scratch();
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed too, so this check also reports a file that could not
    // be opened.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t MutateRecord(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand draw(seed);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t tag = text.rfind('$');
    if (tag == std::string_view::npos || draw() % 8 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::vector<std::string> fields = SplitAt(text.substr(0, tag), '@');
    // One to three changes, each on the result of the one before, so a field can be hit twice.
    for (unsigned changes = 1 + draw() % 3; changes > 0; --changes)
        MutateField(fields, draw);
    const std::string mutated = JoinWith(fields, '@') + std::string(text.substr(tag));
    // Until the copy below, data still holds the original record, so a result that is too long can
    // be dropped and the original mutated as bytes.
    if (mutated.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, mutated.data(), mutated.size());
    return mutated.size();
}

void Require(bool holds, std::string_view property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: property failed: %.*s\n", static_cast<int>(property.size()),
                 property.data());
    std::abort();
}

}  // namespace brivell::fuzz
