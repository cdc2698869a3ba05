#include <algorithm>
#include <type_traits>

#include "imaging/bt601.h"
#include "imaging/kernels.h"

namespace imaging {
namespace {

using namespace bt601;

enum Channel { kBlue, kGreen, kRed, kAlpha };

// Two pixels and the chroma they share.
struct YuvPair {
    uint8_t left, cb, right, cr;
};

// The rounded product of a value and a factor with 15 bits of fraction.
int Scale(int value, int factor) { return (value * factor + (1 << 14)) >> 15; }

YuvPair LoadYuy2(const uint8_t* row, int x) {
    const uint8_t* bytes = row + kYuy2Bytes * x;
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

void StoreYuy2(YuvPair pair, uint8_t* row, int x) {
    std::ranges::copy(std::initializer_list{pair.left, pair.cb, pair.right, pair.cr}, row + kYuy2Bytes * x);
}

YuvPair LoadPlanar(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, int x) {
    return {luma[x], cb[x / 2], luma[x + 1], cr[x / 2]};
}

void StorePlanar(YuvPair upper, uint8_t lowerLeft, uint8_t lowerRight, const PlanarOut& planes, int x) {
    planes.luma.upper[x] = upper.left;
    planes.luma.upper[x + 1] = upper.right;
    planes.luma.lower[x] = lowerLeft;
    planes.luma.lower[x + 1] = lowerRight;
    planes.cb[x / 2] = upper.cb;
    planes.cr[x / 2] = upper.cr;
}

uint8_t Luma(const uint8_t* pixel) {
    const int sum = kLumaFromBlue * pixel[kBlue] + kLumaFromGreen * pixel[kGreen] + kLumaFromRed * pixel[kRed];
    return (sum + kLumaBias) * kLumaScale >> kLumaScaleBits;
}

int Mean(int first, int second) { return (first + second + 1) >> 1; }

// The pair at x of `row`, with the chroma of the mean of that pair and the one in `partner`, which may be the same row.
template <class Pixel>
YuvPair LoadRgb(const uint8_t* row, const uint8_t* partner, int x) {
    const ptrdiff_t left = Pixel::kBytes * x;
    const ptrdiff_t right = left + Pixel::kBytes;
    const auto mean = [&](Channel channel) {
        return Mean(Mean(row[left + channel], partner[left + channel]),
                    Mean(row[right + channel], partner[right + channel]));
    };
    const int blue = kDifferenceGain * (mean(kBlue) - mean(kGreen));
    const int red = kDifferenceGain * (mean(kRed) - mean(kGreen));
    const uint8_t cb = (Scale(blue, kCbFromBlue) + Scale(red, kCbFromRed) + kChromaBias) >> kChromaBits;
    const uint8_t cr = (Scale(blue, kCrFromBlue) + Scale(red, kCrFromRed) + kChromaBias) >> kChromaBits;
    return {Luma(row + left), cb, Luma(row + right), cr};
}

template <class Pixel>
void StoreRgb(YuvPair pair, uint8_t alpha, uint8_t* row, int x) {
    const int cb = pair.cb - kNeutral;
    const int cr = pair.cr - kNeutral;
    const int blue = kBlueFromCb * cb;
    const int green = -(kGreenFromCb * cb + kGreenFromCr * cr);
    const int red = kRedFromCr * cr;

    uint8_t* pixel = row + Pixel::kBytes * x;
    for (const int luma : {pair.left, pair.right}) {
        const int grey = (luma * kRgbFromLuma >> 8) + kRgbBias;
        const auto level = [grey](int tint) { return std::clamp((grey + tint) >> kRgbBits, 0, 255); };
        pixel[kBlue] = level(blue);
        pixel[kGreen] = level(green);
        pixel[kRed] = level(red);
        if constexpr (std::is_same_v<Pixel, Bgra32>) pixel[kAlpha] = alpha;
        pixel += Pixel::kBytes;
    }
}

template <class Pixel>
void RgbToYuy2(const uint8_t* rgb, uint8_t* yuy2, int width) {
    for (int x = 0; x < width; x += 2) StoreYuy2(LoadRgb<Pixel>(rgb, rgb, x), yuy2, x);
}

template <class Pixel>
void Yuy2ToRgb(const uint8_t* yuy2, uint8_t* rgb, int width, uint8_t alpha) {
    for (int x = 0; x < width; x += 2) StoreRgb<Pixel>(LoadYuy2(yuy2, x), alpha, rgb, x);
}

template <class Pixel>
void RgbToPlanes(PackedIn rgb, const PlanarOut& planes, int width) {
    for (int x = 0; x < width; x += 2) {
        const uint8_t* lower = rgb.lower + Pixel::kBytes * x;
        StorePlanar(LoadRgb<Pixel>(rgb.upper, rgb.lower, x), Luma(lower), Luma(lower + Pixel::kBytes), planes, x);
    }
}

template <class Pixel>
void PlanesToRgb(const PlanarIn& planes, PackedOut rgb, int width, uint8_t alpha) {
    for (int x = 0; x < width; x += 2) {
        StoreRgb<Pixel>(LoadPlanar(planes.luma.upper, planes.cb, planes.cr, x), alpha, rgb.upper, x);
        StoreRgb<Pixel>(LoadPlanar(planes.luma.lower, planes.cb, planes.cr, x), alpha, rgb.lower, x);
    }
}

void Yuy2ToPlanes(PackedIn yuy2, const PlanarOut& planes, int width) {
    for (int x = 0; x < width; x += 2) {
        const YuvPair lower = LoadYuy2(yuy2.lower, x);
        StorePlanar(LoadYuy2(yuy2.upper, x), lower.left, lower.right, planes, x);
    }
}

void PlanesToYuy2(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* yuy2, int width) {
    for (int x = 0; x < width; x += 2) StoreYuy2(LoadPlanar(luma, cb, cr, x), yuy2, x);
}

int Mix(int first, int second, int weight) { return first + Scale(second - first, weight); }

void ResizeRow(PackedIn rows, int16_t rowWeight, const ColumnTaps& taps, uint8_t* dst) {
    const auto betweenRows = [&](ptrdiff_t at) {
        return Mix(rows.upper[at] << kLevelBits, rows.lower[at] << kLevelBits, rowWeight);
    };
    for (int x = 0; x < taps.count; ++x) {
        for (int channel = 0; channel < Bgra32::kBytes; ++channel) {
            const ptrdiff_t left = Bgra32::kBytes * taps.left[x] + channel;
            const ptrdiff_t right = left + Bgra32::kBytes * taps.step;
            const int level = Mix(betweenRows(left), betweenRows(right), taps.weight[x][channel]);
            *dst++ = (level + (1 << (kLevelBits - 1))) >> kLevelBits;
        }
    }
}

void MeanRow(PackedIn rows, ptrdiff_t step, uint8_t* dst, int width) {
    for (int x = 0; x < width; ++x) {
        for (int channel = 0; channel < Bgra32::kBytes; ++channel) {
            const ptrdiff_t left = step * x + channel;
            const ptrdiff_t right = left + Bgra32::kBytes;
            *dst++ = (rows.upper[left] + rows.upper[right] + rows.lower[left] + rows.lower[right] + 2) / 4;
        }
    }
}

template <class Pixel>
constexpr RgbKernels kRgbKernels = {RgbToYuy2<Pixel>, Yuy2ToRgb<Pixel>, RgbToPlanes<Pixel>, PlanesToRgb<Pixel>};

}  // namespace

constinit const Kernels kPortableKernels = {kRgbKernels<Bgr24>, kRgbKernels<Bgra32>, Yuy2ToPlanes,
                                            PlanesToYuy2,       ResizeRow,           MeanRow};

}  // namespace imaging
