#include "workspace/painters/monitor/color_matrix_filter.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kavro {
namespace {

constexpr int kFractionBits = 16;
constexpr std::int64_t kHalf = std::int64_t{1} << (kFractionBits - 1);

// Each output channel is the sum of one term per input channel and an offset: the terms of every
// input value are tabled, so a pixel costs lookups and additions. 64-bit entries leave room for any
// multiplier the matrix holds.
class FixedPointColorMatrix {
public:
    explicit FixedPointColorMatrix(const ColorMatrix& matrix) {
        for (std::size_t row = 0; row < 4; ++row) {
            const double* k = &matrix[row * 5];
            for (std::size_t column = 0; column < 4; ++column) {
                for (int value = 0; value < 256; ++value)
                    terms_[row][column][value] = fixed(k[column] * value);
            }
            offsets_[row] = fixed(k[4]) + kHalf;
            opaqueOffsets_[row] = offsets_[row] + terms_[row][3][255];
        }
    }

    QRgb straight(int r, int g, int b, int a) const {
        const bool opaque = a == 255;
        const auto channel = [&](std::size_t row) {
            const auto& t = terms_[row];
            std::int64_t sum = t[0][r] + t[1][g] + t[2][b];
            sum += opaque ? opaqueOffsets_[row] : t[3][a] + offsets_[row];
            return static_cast<int>(std::clamp<std::int64_t>(sum >> kFractionBits, 0, 255));
        };
        return qRgba(channel(0), channel(1), channel(2), channel(3));
    }

private:
    static std::int64_t fixed(double value) { return std::llround(value * (1 << kFractionBits)); }

    std::array<std::array<std::array<std::int64_t, 256>, 4>, 4> terms_{};
    std::array<std::int64_t, 4> offsets_{};
    // The offsets with the alpha column's term at full alpha folded in: video frames are opaque.
    std::array<std::int64_t, 4> opaqueOffsets_{};
};

QRgb filteredPixel(const FixedPointColorMatrix& matrix, bool keepsTransparent, QRgb premultiplied) {
    const int a = qAlpha(premultiplied);
    if (a == 0 && keepsTransparent) return premultiplied;
    // Opaque pixels, the common case of video frames, are the same premultiplied or not.
    const QRgb p = a == 255 ? premultiplied : qUnpremultiply(premultiplied);
    const QRgb filtered = matrix.straight(qRed(p), qGreen(p), qBlue(p), a);
    return qAlpha(filtered) == 255 ? filtered : qPremultiply(filtered);
}

// Rows first..end of premultiplied ARGB pixels `width` wide, `stride` bytes apart, in place.
struct PixelRows {
    uchar* bits;
    qsizetype stride;
    int width;
};

void filterRows(PixelRows rows, const FixedPointColorMatrix& matrix, bool keepsTransparent, int first,
                int end) {
    for (int y = first; y < end; ++y) {
        auto* line = reinterpret_cast<QRgb*>(rows.bits + y * rows.stride);
        for (int x = 0; x < rows.width; ++x) line[x] = filteredPixel(matrix, keepsTransparent, line[x]);
    }
}

}  // namespace

// Bands of rows are filtered side by side on the pool's idle threads, the calling thread taking the
// bands no idle thread takes, so a busy pool (or a call from inside it) never waits on itself.
QImage filteredThroughColorMatrix(const QImage& picture, const ColorMatrix& matrix) {
    constexpr int kRowsPerBand = 64;
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto fixedPoint = std::make_unique<FixedPointColorMatrix>(matrix);
    const bool keepsTransparent = matrix[19] <= 0.0;
    const int height = result.height();
    // The pixels taken once here: QImage's own accessors are not for several threads at once.
    const PixelRows rows{result.bits(), result.bytesPerLine(), result.width()};
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore finished;
    int started = 0;
    for (int first = kRowsPerBand; first < height; first += kRowsPerBand) {
        const int end = std::min(height, first + kRowsPerBand);
        const auto band = [&, first, end] {
            filterRows(rows, *fixedPoint, keepsTransparent, first, end);
            finished.release();
        };
        if (pool->tryStart(band)) {
            ++started;
        } else {
            filterRows(rows, *fixedPoint, keepsTransparent, first, end);
        }
    }
    filterRows(rows, *fixedPoint, keepsTransparent, 0, std::min(height, kRowsPerBand));
    finished.acquire(started);
    return result;
}

}  // namespace kavro
