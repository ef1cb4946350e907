/*
 * Encodes small generated pictures as PNG and checks them mainly by a round trip: ExpectReadsBack
 * writes a Picture to a temporary folder, loads it with SDL_image and compares the rows. Decoding
 * with an independent library catches errors that a matching reader and writer would share. The
 * remaining tests look at the encoded bytes directly or at a failed write.
 */
#include "app/render/PngWriter.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "support/TempFolder.h"

namespace brivell {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<uint8_t> bytes;

    // The padding widens the pitch beyond the pixels, as image buffers may do, so a writer that
    // assumes width * 4 bytes a row goes wrong.
    Picture(int w, int h, int rowPadding = 0)
        : width(w), height(h), pitch(w * 4 + rowPadding), bytes(static_cast<size_t>(pitch) * h) {}
    uint8_t* At(int x, int y) { return &bytes[static_cast<size_t>(y) * pitch + x * 4]; }
    // Built from a pointer into bytes, so the Picture has to outlive its use.
    RgbaImage Image() const { return {bytes.data(), width, height, pitch}; }
};

// Writes the picture, reads it back through SDL_image (libpng and zlib check every checksum)
// and compares each pixel.
void ExpectReadsBack(const Picture& picture) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.path / "picture.png";
    ASSERT_TRUE(WritePng(file, picture.Image()));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own surface format; RGBA32 puts the bytes in the order R, G, B, A on
    // any platform, as Picture stores them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, picture.width);
    EXPECT_EQ(rgba->h, picture.height);
    int wrong = 0;
    for (int y = 0; y < std::min(rgba->h, picture.height); ++y) {
        const uint8_t* read = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        const uint8_t* wrote = picture.bytes.data() + static_cast<size_t>(y) * picture.pitch;
        // The two pitches may differ, so rows are compared one by one and without their padding.
        if (std::memcmp(read, wrote, static_cast<size_t>(picture.width) * 4) != 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "rows that read back otherwise";
    SDL_FreeSurface(rgba);
}

TEST(PngWriter, NoiseReadsBackPixelForPixel) {
    // The pitch is 97 * 4 + 12 = 400, and the noise fills the padding too. The fixed seed gives
    // the same picture on each run.
    Picture noise(97, 61, 12);
    std::mt19937 random(5);
    for (uint8_t& byte : noise.bytes)
        byte = static_cast<uint8_t>(random());
    ExpectReadsBack(noise);
}

TEST(PngWriter, AFlatPictureReadsBackAndIsSmall) {
    Picture flat(720, 1280);
    for (int y = 0; y < flat.height; ++y)
        for (int x = 0; x < flat.width; ++x)
            std::memcpy(flat.At(x, y), "\x2b\x3a\x2a\xff", 4);
    ExpectReadsBack(flat);
    // 720 x 1280 pixels take 3,686,400 bytes, so the limit is 73,728.
    EXPECT_LT(EncodePng(flat.Image()).size(), flat.bytes.size() / 50);
}

// Rows repeat at every distance the window allows, up to its 32 KiB, and beyond it.
TEST(PngWriter, RepeatsNearAndFarReadBack) {
    // A row is 8,400 bytes: repeats up to three rows back fit in the window, four rows back
    // (33,600) do not.
    Picture tiles(2100, 40);
    std::mt19937 random(9);
    std::vector<uint8_t> rowOf[3];
    for (auto& row : rowOf) {
        row.resize(static_cast<size_t>(tiles.width) * 4);
        for (uint8_t& byte : row)
            byte = static_cast<uint8_t>(random() % 4);
    }
    for (int y = 0; y < tiles.height; ++y)
        std::memcpy(tiles.At(0, y), rowOf[(y * y) % 3].data(), rowOf[0].size());
    // Altered alpha bytes in every seventh row break up the long matches.
    for (int y = 0; y < tiles.height; y += 7)
        for (int x = 0; x < tiles.width; x += 3)
            tiles.At(x, y)[3] = static_cast<uint8_t>(x);
    ExpectReadsBack(tiles);
}

TEST(PngWriter, OnePixelReadsBack) {
    Picture dot(1, 1);
    std::memcpy(dot.At(0, 0), "\x01\x80\xfe\x7f", 4);
    ExpectReadsBack(dot);
}

TEST(PngWriter, StartsWithTheSignatureAndEndsWithTheEndChunk) {
    Picture dot(1, 1);
    const std::vector<uint8_t> png = EncodePng(dot.Image());
    // Room for the 8-byte signature and the 12-byte end chunk, so neither comparison reads out of
    // bounds.
    ASSERT_GT(png.size(), 20u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    // IEND: no data, and the CRC-32 of its name.
    EXPECT_EQ(std::memcmp(png.data() + png.size() - 12, "\0\0\0\0IEND\xae\x42\x60\x82", 12), 0);
}

TEST(PngWriter, AFolderThatIsNotThereFailsTheWrite) {
    test::TempFolder folder;
    Picture dot(1, 1);
    EXPECT_FALSE(WritePng(folder.path / "missing" / "dot.png", dot.Image()));
}

}  // namespace
}  // namespace brivell
