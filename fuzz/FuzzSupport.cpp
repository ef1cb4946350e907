/*
 * Cuts numbers and texts off the front of one byte view, so the order of the reads decides what
 * each value gets. Texts are copied out, but Rest returns a view into the caller's buffer, which
 * must live as long as that view is used. Of the file helpers, writing throws on failure, and a
 * property that fails ends the process.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace brivell::fuzz {

uint8_t FuzzInput::Byte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
}

double FuzzInput::Real() {
    // The bits are copied as they are, so infinities and not-a-number can come out too.
    const auto bits = Integer<uint64_t>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The length is read before the rest is measured.
std::string FuzzInput::ShortText() {
    const size_t asked = Byte();
    // A length byte of 200 with 3 bytes left gives those 3 bytes.
    const size_t length = std::min(asked, bytes_.size());
    std::string text(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return text;
}

std::string FuzzInput::LongText() {
    const size_t asked = Integer<uint16_t>();
    const size_t length = std::min(asked, bytes_.size());
    std::string text(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return text;
}

std::string_view FuzzInput::Rest() {
    const std::string_view rest = bytes_;
    bytes_ = {};
    return rest;
}

namespace {

std::filesystem::path MakeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp writes the folder's name over the X's, so the
    // pattern must be writable.
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brivell-fuzz-XXXXXX";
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
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty text.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Require(bool holds, std::string_view property) {
    if (holds) return;
    // A string view need not end in a zero, so the precision bounds what is printed.
    std::fprintf(stderr, "fuzz: property failed: %.*s\n", static_cast<int>(property.size()),
                 property.data());
    std::abort();
}

}  // namespace brivell::fuzz
