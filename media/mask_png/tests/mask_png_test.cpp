/*
 * Reads rendered masks back with a small PNG reader and checks both the bytes and the picture. The
 * reader splits the file into chunks, recomputes their CRCs and inflates the second chunk into
 * pixels, so the pixel tests rest on the layout that the first test pins down. Shapes are given as
 * fractions of the frame, while pixels are addressed in raster coordinates. The outline test
 * compares the raster with buildMaskPath and maskPathContains, which answer for the same mask
 * without going through the PNG.
 */
#include "media/mask_png/mask_png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "document/edit/mask_path.h"
#include "document/format_error.h"

namespace kavro {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Written out here instead of using the renderer's constants, so a changed raster size makes these
// tests fail.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Bytes 0, 0, 2, 128 give 2 × 256 + 128 = 640. The caller must leave four readable bytes from
// `at`.
std::uint32_t bigEndianAt(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

struct Chunk {
    std::string type;
    Bytes data;
    bool crcMatches = false;
};

// The chunks after the signature, in file order.
std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    // Starts past the 8-byte signature. Twelve bytes is the smallest chunk: length, type and CRC
    // at four bytes each, with no data.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = bigEndianAt(png, at);
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    Bytes(png.begin() + at + 8, png.begin() + at + 8 + length), false};
        // Covers the four type bytes and the data, hence length + 4, starting just after the
        // length field.
        const uLong crc = crc32(0L, png.data() + at + 4, uInt(length + 4));
        chunk.crcMatches = crc == bigEndianAt(png, at + 8 + length);
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

// The pixel bytes, checked to be unfiltered rows.
Bytes pixelsOf(const Bytes& png) {
    const Bytes compressed = chunksOf(png).at(1).data;
    // The spare byte lets a stream that is one byte too long still decompress, so the length check
    // below reports it. The right size is 641 × 360 = 230,760 bytes.
    Bytes rows(std::size_t(kWidth + 1) * kHeight + 1);
    uLongf length = uLongf(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &length, compressed.data(), uLong(compressed.size())), Z_OK);
    EXPECT_EQ(length, uLongf(kWidth + 1) * kHeight);
    Bytes pixels;
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(rows[std::size_t(y) * (kWidth + 1)], 0) << "row " << y;
        // The extra 1 steps over the filter byte, leaving 640 pixels per row in the result.
        const auto row = rows.begin() + std::size_t(y) * (kWidth + 1) + 1;
        pixels.insert(pixels.end(), row, row + kWidth);
    }
    return pixels;
}

std::uint8_t pixelAt(const Bytes& pixels, int x, int y) { return pixels[std::size_t(y) * kWidth + x]; }

// Edges are fractions of the frame: a left of 0.5 lands on x = 320. The radius and the points keep
// their defaults, so callers that need them set them afterwards.
ClipMask maskOf(std::string kind, double left, double top, double right, double bottom,
                bool inverted = false) {
    ClipMask mask;
    mask.kind = std::move(kind);
    mask.left = left;
    mask.top = top;
    mask.right = right;
    mask.bottom = bottom;
    mask.inverted = inverted;
    return mask;
}

ClipMask penMask() {
    ClipMask mask = maskOf("pen", 0.1, 0.1, 0.9, 0.9);
    mask.points = ImmutableVector<MaskPoint>({{0.2, 0.2, 0, 0, 0.1, -0.05},
                                              {0.8, 0.25, -0.05, -0.05, 0.05, 0.1},
                                              {0.7, 0.85, 0.1, 0, -0.1, 0},
                                              {0.25, 0.7, 0, 0.1, 0, -0.1}});
    return mask;
}

TEST(MaskPng, FileLayoutIsSignatureHeaderOneDataChunkAndEnd) {
    const Bytes png = renderMaskPng(maskOf("ellipse", 0.2, 0.2, 0.8, 0.8));
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{137, 80, 78, 71, 13, 10, 26, 10}));
    const auto chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 0, 0, 2, 128 is 640 and height 0, 0, 1, 104 is 256 + 104 = 360; the last five bytes
    // are the format fields.
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 2, 128, 0, 0, 1, 104, 8, 0, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcMatches) << chunk.type;
    // The signature plus 12 bytes of framing and the data of each chunk must add up to the file
    // size, which rules out stray bytes after the last chunk.
    std::size_t total = 8;
    for (const Chunk& chunk : chunks) total += 12 + chunk.data.size();
    EXPECT_EQ(total, png.size());
}

TEST(MaskPng, DataIsTheZlibStreamOfLevelSixWindowFifteenMemoryEight) {
    // The pixels are decoded, then compressed again below with the expected settings. Both streams
    // come from the same zlib, so equal input and equal settings must give equal bytes.
    const Bytes rowsSource = pixelsOf(renderMaskPng(penMask()));  // decodes
    const Bytes compressed = chunksOf(renderMaskPng(penMask())).at(1).data;
    // CMF 0x78: deflate with a 32 KiB window; FLG 0x9C: the default level's flag, check bits right.
    EXPECT_EQ(compressed[0], 0x78);
    EXPECT_EQ(compressed[1], 0x9C);

    // Puts back the filter bytes that pixelsOf removed, since they were part of what the renderer
    // compressed.
    Bytes rows;
    for (int y = 0; y < kHeight; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), rowsSource.begin() + std::size_t(y) * kWidth,
                    rowsSource.begin() + std::size_t(y + 1) * kWidth);
    }
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes expected(deflateBound(&stream, uLong(rows.size())));
    stream.next_in = rows.data();
    stream.avail_in = uInt(rows.size());
    stream.next_out = expected.data();
    stream.avail_out = uInt(expected.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    expected.resize(stream.total_out);
    deflateEnd(&stream);
    EXPECT_EQ(compressed, expected);
}

TEST(MaskPng, WholeFrameRectangleIsWhiteAndItsInverseBlack) {
    for (const bool inverted : {false, true}) {
        const Bytes pixels = pixelsOf(renderMaskPng(maskOf("rectangle", 0, 0, 1, 1, inverted)));
        const std::uint8_t expected = inverted ? 0 : 255;
        // All 230,400 pixels must match, so even one soft pixel along the frame's border fails the
        // test.
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), expected), kWidth * kHeight)
            << "inverted " << inverted;
    }
}

TEST(MaskPng, KindNoneCoversTheFrameEvenInverted) {
    for (const bool inverted : {false, true}) {
        // The edges are inset on purpose: if this kind used them, a border of a tenth of the frame
        // would come out black, or the middle would when inverted.
        const Bytes pixels = pixelsOf(renderMaskPng(maskOf("none", 0.1, 0.1, 0.9, 0.9, inverted)));
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 255), kWidth * kHeight) << "inverted " << inverted;
    }
}

TEST(MaskPng, EdgeAtHalfAPixelGivesHalfCoverage) {
    // The left edge falls at x = 10.5, so column 10 collects 0.25 from each of its two sample
    // lines. That makes 0.5, or 127.5 before rounding, and 128 in the file; the inverse 1 − 0.5
    // gives the same byte.
    const Bytes pixels = pixelsOf(renderMaskPng(maskOf("rectangle", 10.5 / kWidth, 0, 1, 1)));
    EXPECT_EQ(pixelAt(pixels, 9, 100), 0);
    EXPECT_EQ(pixelAt(pixels, 10, 100), 128);
    EXPECT_EQ(pixelAt(pixels, 11, 100), 255);
    const Bytes inverted = pixelsOf(renderMaskPng(maskOf("rectangle", 10.5 / kWidth, 0, 1, 1, true)));
    EXPECT_EQ(pixelAt(inverted, 10, 100), 128);  // round(0.5 × 255)
    EXPECT_EQ(pixelAt(inverted, 9, 100), 255);
}

// Pixels wholly inside the visible area are white, wholly outside black, whatever the kind: the
// raster and the editor's own hit test read one outline.
TEST(MaskPng, PixelsAgreeWithTheEditorsMaskOutline) {
    ClipMask rounded = maskOf("rounded", 0.15, 0.2, 0.7, 0.9);
    rounded.radius = 0.2;
    const std::vector<std::pair<std::string, ClipMask>> masks{
        {"rectangle", maskOf("rectangle", 0.13, 0.27, 0.61, 0.74)},
        {"inverted ellipse", maskOf("ellipse", 0.2, 0.1, 0.9, 0.8, true)},
        {"rounded", rounded},
        {"pen", penMask()}};
    for (const auto& [name, mask] : masks) {
        const Bytes pixels = pixelsOf(renderMaskPng(mask));
        const MaskPath path = buildMaskPath(mask, kWidth, kHeight);
        int decided = 0;
        // Every fifth pixel both ways gives 72 × 128 = 9,216 samples per mask.
        for (int y = 0; y < kHeight; y += 5) {
            for (int x = 0; x < kWidth; x += 5) {
                // Counts how many of five probe points, the corners pulled in by 0.01 and the
                // centre, lie in the visible area. Only 0 or 5 settles the pixel; a mixed count
                // means partial coverage, whose exact value is not compared here.
                int inside = 0;
                for (const PathPoint p : {PathPoint{x + 0.01, y + 0.01}, PathPoint{x + 0.99, y + 0.01},
                                          PathPoint{x + 0.01, y + 0.99}, PathPoint{x + 0.99, y + 0.99},
                                          PathPoint{x + 0.5, y + 0.5}}) {
                    inside += maskPathContains(path, p) ? 1 : 0;
                }
                if (inside != 0 && inside != 5) continue;  // an edge crosses the pixel
                ++decided;
                EXPECT_EQ(pixelAt(pixels, x, y), inside == 5 ? 255 : 0) << name << " at " << x << "," << y;
            }
        }
        // More than 7,000 of the 9,216 samples must be settled, otherwise the comparison could
        // pass by skipping nearly everything.
        EXPECT_GT(decided, 7000) << name;
    }
}

TEST(MaskPng, InvalidMaskIsRefusedAsTheDocumentRefusesIt) {
    // The left edge lies beyond the right one here; the next mask has sound edges but an unknown
    // kind.
    EXPECT_THROW(renderMaskPng(maskOf("rectangle", 0.8, 0.1, 0.2, 0.9)), FormatError);
    EXPECT_THROW(renderMaskPng(maskOf("star", 0.1, 0.1, 0.9, 0.9)), FormatError);
}

}  // namespace
}  // namespace kavro
