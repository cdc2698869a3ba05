#include <algorithm>
#include <cmath>

#include "imaging/imaging.h"
#include "imaging/kernels.h"

namespace imaging {
namespace {

struct Tap {
    int first;
    int16_t weight;
};

// One direction of the resize: finds the two source neighbours of each destination position.
struct Axis {
    int origin;
    int srcLength;
    int dstLength;
    double factor;

    int Step() const { return srcLength > 1 ? 1 : 0; }

    // At the far edge the pair stays inside the source and the second neighbour gets all the weight. The largest weight
    // falls short of one by less than the kernels' rounding, so that is exact.
    Tap At(int position) const {
        constexpr int kOne = 1 << kWeightBits;
        const double centre = std::clamp((position + 0.5) / factor - 0.5, 0.0, srcLength - 1.0);
        const int first = std::min(static_cast<int>(centre), srcLength - 1 - Step());
        const int weight = std::min(static_cast<int>((centre - first) * kOne), kOne - 1);
        return {origin + first, static_cast<int16_t>(weight)};
    }

    // When the source is an even multiple of the destination, every position lies midway between two pixels.
    int Multiple() const { return srcLength / dstLength; }
    bool IsEvenMultiple() const {
        return srcLength % dstLength == 0 && Multiple() % 2 == 0 && factor == 1.0 / Multiple();
    }
    int BeforeMidpoint(int position) const { return origin + position * Multiple() + Multiple() / 2 - 1; }
};

struct Job {
    const uint8_t* src;
    ptrdiff_t srcStride;
    uint8_t* dst;
    ptrdiff_t dstStride;
    Axis columns;
    Axis rows;

    PackedIn SourceRows(int x, int y) const {
        const uint8_t* upper = src + srcStride * y + Bgra32::kBytes * x;
        return {upper, upper + srcStride * rows.Step()};
    }
    uint8_t* Destination(int x, int y) const { return dst + dstStride * y + Bgra32::kBytes * x; }
};

// The common thumbnails (a quarter of 640x480, an eighth of 720p, a twelfth of 1080p) need no weights at all.
void AverageMidpoints(Job job) {
    const auto meanRow = ActiveKernels().meanRow;
    for (int y = 0; y < job.rows.dstLength; ++y) {
        meanRow(job.SourceRows(job.columns.BeforeMidpoint(0), job.rows.BeforeMidpoint(y)),
                Bgra32::kBytes * job.columns.Multiple(), job.Destination(0, y), job.columns.dstLength);
    }
}

// Working in strips keeps the taps on the stack whatever the width.
void Interpolate(const Job& job) {
    const auto resizeRow = ActiveKernels().resizeRow;
    ColumnTaps taps;
    taps.step = job.columns.Step();
    for (int x = 0; x < job.columns.dstLength; x += taps.count) {
        taps.count = std::min(job.columns.dstLength - x, ColumnTaps::kCapacity);
        for (int i = 0; i < taps.count; ++i) {
            const Tap column = job.columns.At(x + i);
            taps.left[i] = column.first;
            std::ranges::fill(taps.weight[i], column.weight);
        }
        for (int y = 0; y < job.rows.dstLength; ++y) {
            const Tap row = job.rows.At(y);
            resizeRow(job.SourceRows(0, row.first), row.weight, taps, job.Destination(x, y));
        }
    }
}

bool HasArea(Size size) { return size.width > 0 && size.height > 0; }

bool LiesWithin(Rect rect, Size size) {
    return HasArea({rect.width, rect.height}) && rect.x >= 0 && rect.y >= 0 && rect.x <= size.width - rect.width &&
           rect.y <= size.height - rect.height;
}

bool IsFactor(double factor) { return std::isfinite(factor) && factor > 0; }

}  // namespace

Status ResizeBGRA32(const uint8_t* src, Size srcSize, int srcStride, Rect srcRect, uint8_t* dst, int dstStride,
                    Size dstSize, double xFactor, double yFactor, int interpolation) noexcept {
    if (!src || !dst) return kNullPointer;
    if (!HasArea(srcSize) || !HasArea(dstSize)) return kBadSize;
    if (!LiesWithin(srcRect, srcSize)) return kBadRectangle;
    if (!IsFactor(xFactor) || !IsFactor(yFactor)) return kBadFactor;
    if (interpolation != kBilinear) return kBadInterpolation;

    const Axis columns = {srcRect.x, srcRect.width, dstSize.width, xFactor};
    const Axis rows = {srcRect.y, srcRect.height, dstSize.height, yFactor};
    const Job job = {src, srcStride, dst, dstStride, columns, rows};
    if (columns.IsEvenMultiple() && rows.IsEvenMultiple()) {
        AverageMidpoints(job);
    } else {
        Interpolate(job);
    }
    return kOk;
}

}  // namespace imaging
