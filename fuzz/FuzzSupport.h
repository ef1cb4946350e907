#pragma once

// What the fuzz targets share: a reader that turns the fuzzer's bytes into small values, a
// private scratch folder, and the check that stops a run when a property fails.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace brivell::fuzz {

// Reads the bytes front to back; past the end every read gives zeros and empty texts, so any
// input is a valid script.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return bytes_.empty(); }
    uint8_t Byte();
    // Little-endian, as many bytes as the type has.
    template <class Int>
    Int Integer() {
        Int value{};
        for (size_t i = 0; i < sizeof(Int); ++i) {
            value = static_cast<Int>(value |
                                     static_cast<Int>(static_cast<uint64_t>(Byte()) << (8 * i)));
        }
        return value;
    }
    double Real();
    // A length byte, then that many bytes.
    std::string ShortText();
    // A two-byte length, then that many bytes.
    std::string LongText();
    // Everything not read yet.
    std::string_view Rest();

private:
    std::string_view bytes_;
};

// A folder of this process, made on first use and removed at exit. Under $TMPDIR when set.
const std::filesystem::path& ScratchFolder();

void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& file);

// Stops the run (abort, which the fuzzer reports with the input) when a property fails.
void Require(bool holds, std::string_view property);

// A mutation of a save record that keeps its shape: one field, or one entry of a list field,
// becomes a value at the edge of what its form can hold (nan, inf, -0, 1e39, a negative, 2^31,
// an empty list...), is copied over another, or has its bytes mutated; now and then the whole
// text is mutated as bytes. For the targets' LLVMFuzzerCustomMutator. Returns the new size.
size_t MutateRecord(uint8_t* data, size_t size, size_t maxSize, unsigned seed);

}  // namespace brivell::fuzz

// Every target defines the fuzzer's entry point.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// libFuzzer's own byte mutation; absent (null) in the replay programs, which never mutate.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize)
    __attribute__((weak));
