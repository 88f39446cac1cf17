/*
 * Builds a PNG in memory from a mask. The mask is validated first, so a refused one is never
 * rasterised; its coverage then becomes rows of bytes, which are compressed in a single call and
 * wrapped in chunks appended in file order after the signature. A compression failure surfaces as
 * std::runtime_error.
 */
#include "media/mask_png/mask_png.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "document/document_validation.h"
#include "media/mask_png/mask_coverage.h"

namespace kavro {
namespace {

using Bytes = std::vector<std::uint8_t>;

void appendBigEndian(Bytes& bytes, std::uint32_t value) {
    // Most significant byte first: 640 is written as 0, 0, 2, 128.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
}

// Length, type, data and the CRC-32 of type and data.
void appendChunk(Bytes& png, std::string_view type, const Bytes& data) {
    appendBigEndian(png, std::uint32_t(data.size()));
    // Taken after the length is written, which keeps the length out of the CRC.
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + typeAt, uInt(png.size() - typeAt));
    appendBigEndian(png, std::uint32_t(crc));
}

// Each row: filter byte 0, then one byte per pixel.
Bytes rasterRows(const ClipMask& mask) {
    const std::vector<double> coverage = maskCoverage(mask);
    Bytes rows;
    rows.reserve(std::size_t(kMaskRasterWidth + 1) * kMaskRasterHeight);
    for (int y = 0; y < kMaskRasterHeight; ++y) {
        rows.push_back(0);
        for (int x = 0; x < kMaskRasterWidth; ++x) {
            const double value = coverage[std::size_t(y) * kMaskRasterWidth + x];
            // Half coverage gives 127.5, which lround takes away from zero to 128. The clamp keeps
            // a sum that strays slightly outside 0..1 from wrapping in the cast.
            rows.push_back(std::uint8_t(std::clamp(std::lround(value * 255.0), 0L, 255L)));
        }
    }
    return rows;
}

Bytes zlibStream(const Bytes& data) {
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib refused the mask settings");
    }
    // The bound depends on the settings of the initialised stream, so it is asked for after
    // deflateInit2. A buffer of that size lets one Z_FINISH call write the whole stream.
    Bytes out(deflateBound(&stream, uLong(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Released before the result is checked, so the throw below does not leak the stream's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress the mask");
    return out;
}

}  // namespace

std::vector<std::uint8_t> renderMaskPng(const ClipMask& mask) {
    validateMask(mask);
    Bytes png{137, 80, 78, 71, 13, 10, 26, 10};
    Bytes header;
    appendBigEndian(header, kMaskRasterWidth);
    appendBigEndian(header, kMaskRasterHeight);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8 bits, greyscale, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlibStream(rasterRows(mask)));
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace kavro
