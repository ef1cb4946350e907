/*
 * Turns RGBA pixels into the bytes of a PNG: signature, header chunk, one chunk of compressed
 * pixels and an empty end chunk. Rows are first filtered to differences from the pixel on the
 * left, which makes repeats likelier, then deflated as a single block and wrapped with a zlib
 * header and checksum. RepeatFinder supplies the matches and BitWriter packs the codes onto the
 * end of the output vector. The whole image is built in memory before WritePng opens the file.
 */
#include "app/render/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace brivell {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kSubFilter = 1;
constexpr int kBytesPerPixel = 4;

// Deflate's limits and the search for repeats.
constexpr size_t kWindow = 32768;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 258;
constexpr int kHashBits = 15;
// Bounds the time spent on data with long chains, at the price of sometimes missing a longer
// repeat further back.
constexpr int kMaxProbes = 32;

// Entry i belongs to symbol 257 + i, and the extra bits say how far the length lies above the
// base. Length 258 has an entry of its own without extra bits.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                    4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Packs bits the way deflate reads them: each value from its lowest bit, Huffman codes from
// their highest.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Put(uint32_t bits, int count) {
        // Fewer than 8 bits wait between calls, so a value of up to 32 bits fits in the buffer.
        // Bits of the value at or above `count` must be zero, or they would mix with what is put
        // next.
        buffer_ |= static_cast<uint64_t>(bits) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    void PutCode(uint32_t code, int length) {
        // Put sends the lowest bit first, so the code is mirrored: 110 of length 3 becomes 011.
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Put(reversed, length);
    }
    // Fills the last byte with zeros: 3 waiting bits get 5 more. Without this they would be lost,
    // and the checksum that follows is appended to the vector directly, not through the writer.
    void Flush() {
        if (filled_ > 0) Put(0, 8 - filled_);
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t buffer_ = 0;
    int filled_ = 0;
};

// A literal byte (0-255), the end of the block (256) or a length's code (257-285), in deflate's
// fixed Huffman code.
void PutSymbol(BitWriter& bits, uint32_t symbol) {
    // Each range starts at its own code: symbol 144 becomes 0x190 in 9 bits, 256 becomes seven
    // zero bits, and 285 becomes 0xc5 in 8 bits.
    if (symbol < 144) {
        bits.PutCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.PutCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.PutCode(symbol - 256, 7);
    } else {
        bits.PutCode(0xc0 + symbol - 280, 8);
    }
}

// The index of the last base not above the value.
template <size_t N>
size_t CodeOf(const std::array<uint16_t, N>& bases, size_t value) {
    // The value must not be below the first base, or the subtraction wraps. For length 20 the
    // first larger base is 23 at index 13, so the result is 12, the index of 19.
    return static_cast<size_t>(std::upper_bound(bases.begin(), bases.end(), value) -
                               bases.begin()) -
           1;
}

// Length 20 goes out as symbol 269 and a 1 in 2 extra bits; distance 100 as code 13, base 97, and
// a 3 in 5 extra bits. The distance code is a Huffman code and needs PutCode, while extra bits go
// through Put.
void PutMatch(BitWriter& bits, size_t length, size_t distance) {
    const size_t lengthCode = CodeOf(kLengthBase, length);
    PutSymbol(bits, static_cast<uint32_t>(257 + lengthCode));
    bits.Put(static_cast<uint32_t>(length - kLengthBase[lengthCode]), kLengthExtra[lengthCode]);
    const size_t distanceCode = CodeOf(kDistanceBase, distance);
    bits.PutCode(static_cast<uint32_t>(distanceCode), 5);
    bits.Put(static_cast<uint32_t>(distance - kDistanceBase[distanceCode]),
             kDistanceExtra[distanceCode]);
}

uint32_t HashAt(const uint8_t* p) {
    // Reads three bytes, so callers first check that kMinMatch bytes are left. The product wraps
    // at 32 bits and its top 15 bits choose one of 32768 chains.
    const uint32_t three = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    return (three * 2654435761u) >> (32 - kHashBits);
}

// Finds earlier repeats of the data through chains of positions with the same first bytes.
class RepeatFinder {
public:
    explicit RepeatFinder(const std::vector<uint8_t>& data)
        : data_(data), head_(size_t{1} << kHashBits, -1), previous_(kWindow, -1) {}

    // Positions must come in rising order, which makes a chain run from the newest to the oldest.
    // The last two positions of the data have no three bytes to hash and are left out.
    void Insert(size_t at) {
        if (at + kMinMatch > data_.size()) return;
        int32_t& head = head_[HashAt(&data_[at])];
        // The slot is shared with the position 32768 earlier, which is overwritten here.
        previous_[at % kWindow] = head;
        head = static_cast<int32_t>(at);
    }

    // The longest repeat at `at` as {length, distance}; a length below kMinMatch is none.
    std::pair<size_t, size_t> LongestAt(size_t at) const {
        if (at + kMinMatch > data_.size()) return {0, 0};
        const size_t longest = std::min(kMaxMatch, data_.size() - at);
        size_t bestLength = 0, bestDistance = 0;
        int32_t candidate = head_[HashAt(&data_[at])];
        for (int probe = 0; probe < kMaxProbes && candidate >= 0; ++probe) {
            const size_t from = static_cast<size_t>(candidate);
            // Candidates only get older along the chain, so once one is too far back the rest are
            // too.
            if (at - from > kWindow) break;
            size_t length = 0;
            // The repeat may run on past `at` into the bytes it describes: in a run of equal
            // bytes, distance 1 covers up to 258 of them.
            while (length < longest && data_[from + length] == data_[at + length])
                ++length;
            // Strictly longer, so among equal lengths the nearest wins, whose distance never needs
            // more extra bits.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = at - from;
                if (length == longest) break;
            }
            // This link is still intact: the position that would reuse its slot, `from` + 32768,
            // is not below `at` and so not inserted yet.
            candidate = previous_[from % kWindow];
        }
        return {bestLength, bestDistance};
    }

private:
    const std::vector<uint8_t>& data_;
    std::vector<int32_t> head_;
    std::vector<int32_t> previous_;
};

// One final block with the fixed codes.
void Deflate(const std::vector<uint8_t>& data, std::vector<uint8_t>& out) {
    BitWriter bits(out);
    bits.Put(1, 1);  // the last block
    bits.Put(1, 2);  // fixed Huffman codes
    RepeatFinder repeats(data);
    size_t at = 0;
    while (at < data.size()) {
        // Greedy: the longest repeat found here is taken at once, without checking whether
        // starting a byte later would give a longer one.
        const auto [length, distance] = repeats.LongestAt(at);
        const size_t step = length >= kMinMatch ? length : 1;
        if (length >= kMinMatch) {
            PutMatch(bits, length, distance);
        } else {
            PutSymbol(bits, data[at]);
        }
        // Inserted after the search, or a position would find itself at distance 0. The positions
        // inside a match go in too, so that later repeats can start there.
        for (size_t i = at; i < at + step; ++i)
            repeats.Insert(i);
        at += step;
    }
    PutSymbol(bits, 256);
    bits.Flush();
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    constexpr uint32_t kModulus = 65521;
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : data) {
        // `a` sums the bytes and `b` sums the values of `a`, which makes the order count. A single
        // byte 1 gives a = 2, b = 2 and the result 0x00020002.
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return b << 16 | a;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    // The table is built at the first call and holds the effect of eight single-bit steps for each
    // byte value, so the loop below takes a whole byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    // Noted after the length is written, because the checksum covers the type and the data but not
    // the length. The type's closing null is not copied.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(&out[typeAt], out.size() - typeAt));
}

std::vector<uint8_t> Header(const RgbaImage& image) {
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(image.width));
    PutBigEndian(header, static_cast<uint32_t>(image.height));
    // 8 bits a sample, RGBA, deflate, adaptive filters, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    return header;
}

// Each row after its filter byte, a byte less the one of the pixel on its left.
std::vector<uint8_t> FilteredRows(const RgbaImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * kBytesPerPixel;
    std::vector<uint8_t> rows;
    rows.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Steps by pitch, so padding at the end of a row is not written.
        const uint8_t* row = image.pixels + static_cast<ptrdiff_t>(y) * image.pitch;
        rows.push_back(kSubFilter);
        // The difference wraps at 256: 10 after 250 is stored as 16, and a reader gets 10 back by
        // adding 250. The left neighbour is the unfiltered byte; the first pixel has none and is
        // stored as it is.
        for (size_t i = 0; i < rowBytes; ++i)
            rows.push_back(
                static_cast<uint8_t>(row[i] - (i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0)));
    }
    return rows;
}

std::vector<uint8_t> Zlib(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> stream = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    Deflate(data, stream);
    // The checksum is of the data before compression, so a reader can check what it unpacked.
    PutBigEndian(stream, Adler32(data));
    return stream;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
    std::vector<uint8_t> png(std::begin(kSignature), std::end(kSignature));
    PutChunk(png, "IHDR", Header(image));
    PutChunk(png, "IDAT", Zlib(FilteredRows(image)));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    const std::vector<uint8_t> png = EncodePng(image);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closed before the check, so that an error in writing out the last buffered bytes is reported
    // too.
    out.close();
    return !out.fail();
}

}  // namespace brivell
