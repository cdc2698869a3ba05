#include <immintrin.h>

#include <array>
#include <type_traits>

#include "imaging/bt601.h"
#include "imaging/kernels.h"

// A pragma after the includes, not a compiler flag: otherwise the linker could pick this file's copy of some inline
// library function for the whole module, and run it on a processor without AVX2.
#pragma GCC target("avx2")

namespace imaging {
namespace {

using namespace bt601;
using Vector = __m256i;

// ---- Vectors -------------------------------------------------------------------------------------------------------

Vector Load(const void* at) { return _mm256_loadu_si256(static_cast<const Vector*>(at)); }
__m128i LoadHalf(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
__m128i LoadQuarters(const uint8_t* low, const uint8_t* high) {
    return _mm_castps_si128(_mm_loadh_pi(_mm_castsi128_ps(_mm_loadu_si64(low)), reinterpret_cast<const __m64*>(high)));
}
Vector Repeat8Bytes(const uint8_t* at) { return _mm256_broadcastq_epi64(_mm_loadu_si64(at)); }

void Store(uint8_t* at, Vector value) { _mm256_storeu_si256(reinterpret_cast<Vector*>(at), value); }
void StoreHalf(uint8_t* at, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }

__m128i LowHalf(Vector value) { return _mm256_castsi256_si128(value); }
__m128i HighHalf(Vector value) { return _mm256_extracti128_si256(value, 1); }

Vector Words(int value) { return _mm256_set1_epi16(static_cast<int16_t>(value)); }
Vector WordPairs(int even, int odd) { return _mm256_set1_epi32((even & 0xFFFF) | odd << 16); }
Vector BytePairs(int even, int odd) { return Words((even & 0xFF) | odd << 8); }

// Rearranges the bytes within each half: byte i of the vector becomes byte kSource(i) of its own half, or zero.
constexpr int kZero = -1;

template <auto kSource>
Vector Shuffle(Vector value) {
    static constexpr auto kControl = [] {
        std::array<int8_t, sizeof(Vector)> control{};
        for (int i = 0; i < std::ssize(control); ++i) control[i] = static_cast<int8_t>(kSource(i));
        return control;
    }();
    return _mm256_shuffle_epi8(value, Load(&kControl));
}

// Covers a row of at least kBlock pixels. A remainder is done as a whole block that overlaps the one before.
template <int kBlock>
void ForEachBlock(int width, auto block) {
    ptrdiff_t x = 0;
    for (; x <= width - kBlock; x += kBlock) block(x);
    if (x < width) block(width - kBlock);
}

// ---- Sixteen pixels in each format ---------------------------------------------------------------------------------

constexpr int kPixels = 16;

// Vector instructions work within each half, so the four groups of four pixels often lie in a vector of words in the
// order 0, 2, 1, 3. Carrying that order along is cheaper than mending it at every step.
enum Order { kStraight, kCrossed };

template <Order kOrder>
constexpr int PixelInWord(int word) {
    // Crossing swaps bits 2 and 3 of the index, which number the group.
    return kOrder == kStraight ? word : (word & 3) | (word & 4) << 1 | (word & 8) >> 1;
}

// Turns straight into kOrder, and back.
template <Order kOrder>
Vector Reorder(Vector words) {
    return kOrder == kStraight ? words : _mm256_permute4x64_epi64(words, _MM_SHUFFLE(3, 1, 2, 0));
}

// The bytes of `first` and then those of `second`, straight.
template <Order kOrder>
Vector Pack(Vector first, Vector second) {
    const Vector bytes = _mm256_packus_epi16(first, second);
    if (kOrder == kStraight) return Reorder<kCrossed>(bytes);
    // Each argument has left groups 0 and 2 in the low half and 1 and 3 in the high one: take from the halves by turns.
    return _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

// Two rows on their way into planes: a word for each luma sample, and Cb and Cr by turns in the high bytes of `chroma`.
struct YuvRows {
    Vector upper, lower, chroma;
};

template <Order kOrder>
void StorePlanar(YuvRows left, YuvRows right, const PlanarOut& planes, ptrdiff_t x) {
    Store(planes.luma.upper + x, Pack<kOrder>(left.upper, right.upper));
    Store(planes.luma.lower + x, Pack<kOrder>(left.lower, right.lower));
    const Vector byTurns = Pack<kOrder>(_mm256_srli_epi16(left.chroma, 8), _mm256_srli_epi16(right.chroma, 8));
    // In each half the even bytes (Cb) go before the odd ones (Cr); Reorder then gives each kind a half of its own.
    const Vector cbThenCr = Reorder<kCrossed>(Shuffle<[](int i) { return i % 8 * 2 + i / 8 % 2; }>(byTurns));
    StoreHalf(planes.cb + x / 2, LowHalf(cbThenCr));
    StoreHalf(planes.cr + x / 2, HighHalf(cbThenCr));
}

// Each sample in the high byte of a word.
template <Order kOrder>
Vector LoadLuma(const uint8_t* row, ptrdiff_t x) {
    const Vector samples = _mm256_broadcastsi128_si256(LoadHalf(row + x));
    // The odd byte of word i / 2 takes the sample of the pixel that belongs there; the even byte is zero.
    return Shuffle<[](int i) { return i % 2 ? PixelInWord<kOrder>(i / 2) : kZero; }>(samples);
}

// Each half holds the eight Cb samples and then the eight Cr samples.
Vector LoadChroma(const PlanarIn& planes, ptrdiff_t x) {
    return _mm256_blend_epi32(Repeat8Bytes(planes.cb + x / 2), Repeat8Bytes(planes.cr + x / 2), 0xCC);
}

// Four bytes for each pixel, of which the fourth means nothing.
struct Rgb {
    Vector front, back;
};

Rgb LoadRgb(Bgra32, const uint8_t* at) { return {Load(at), Load(at + sizeof(Vector))}; }

// Eight pixels out of 32 bytes, from the group of four bytes kFirst on.
template <int kFirst>
Vector LoadEightBgr24(const uint8_t* at) {
    // Three groups hold four pixels. The fourth group of each half is not used.
    const Vector groups = _mm256_setr_epi32(kFirst, kFirst + 1, kFirst + 2, 0, kFirst + 3, kFirst + 4, kFirst + 5, 0);
    const Vector fourInEachHalf = _mm256_permutevar8x32_epi32(Load(at), groups);
    // Byte i is channel i % 4 of pixel i % 16 / 4, whose three bytes are spread to four.
    return Shuffle<[](int i) { return i % 4 == 3 ? kZero : i % 16 / 4 * 3 + i % 4; }>(fourInEachHalf);
}

// The second load starts early, so as to end with the last pixel.
Rgb LoadRgb(Bgr24, const uint8_t* at) { return {LoadEightBgr24<0>(at), LoadEightBgr24<2>(at + 16)}; }

// Each half holds eight bytes of one channel and then eight of the other, in kStoreOrder.
struct RgbChannels {
    Vector blueRed, greenAlpha;
};

template <class Pixel>
constexpr Order kStoreOrder = std::is_same_v<Pixel, Bgra32> ? kCrossed : kStraight;

void StoreRgb(Bgra32, RgbChannels rgb, uint8_t* at) {
    const Vector blueGreen = _mm256_unpacklo_epi8(rgb.blueRed, rgb.greenAlpha);
    const Vector redAlpha = _mm256_unpackhi_epi8(rgb.blueRed, rgb.greenAlpha);
    Store(at, _mm256_unpacklo_epi16(blueGreen, redAlpha));
    Store(at + sizeof(Vector), _mm256_unpackhi_epi16(blueGreen, redAlpha));
}

// Each half stands for 24 bytes of Bgr24. This gives 16 of them, from byte kLow and byte kHigh on.
template <int kLow, int kHigh>
Vector InterleaveBgr24(RgbChannels rgb) {
    // Byte n of the 24 is channel n % 3 of pixel n / 3. Red, channel 2, lies 2 * 4 bytes after the pixel's blue.
    static constexpr auto kByte = [](int i) { return i < 16 ? kLow + i : kHigh + i - 16; };
    constexpr auto kFromBlueRed = [](int i) { return kByte(i) % 3 == 1 ? kZero : kByte(i) / 3 + kByte(i) % 3 * 4; };
    constexpr auto kFromGreen = [](int i) { return kByte(i) % 3 == 1 ? kByte(i) / 3 : kZero; };
    return _mm256_or_si256(Shuffle<kFromBlueRed>(rgb.blueRed), Shuffle<kFromGreen>(rgb.greenAlpha));
}

void StoreRgb(Bgr24, RgbChannels rgb, uint8_t* at) {
    const Vector ends = InterleaveBgr24<0, 8>(rgb);
    const Vector inner = InterleaveBgr24<8, 0>(rgb);
    // Bytes 16 to 23 of the first eight pixels, and then bytes 0 to 7 of the second eight.
    const Vector middle = _mm256_permute4x64_epi64(inner, _MM_SHUFFLE(2, 1, 2, 1));
    StoreHalf(at, LowHalf(ends));
    Store(at + 16, _mm256_blend_epi32(middle, ends, 0xF0));
}

// ---- Colour arithmetic ---------------------------------------------------------------------------------------------

// A word for each pixel, crossed.
Vector Luma(Rgb rgb) {
    const Vector weights = _mm256_set1_epi32(kLumaFromBlue | kLumaFromGreen << 8 | kLumaFromRed << 16);
    const auto sum = [&](Vector pixels) { return _mm256_madd_epi16(_mm256_maddubs_epi16(pixels, weights), Words(1)); };
    const Vector sums = _mm256_packus_epi32(sum(rgb.front), sum(rgb.back));
    return _mm256_mulhi_epu16(_mm256_add_epi16(sums, Words(kLumaBias)), Words(kLumaScale));
}

Rgb Mean(Rgb first, Rgb second) {
    return {_mm256_avg_epu8(first.front, second.front), _mm256_avg_epu8(first.back, second.back)};
}

template <int kPick>
Vector PickPixels(Rgb rgb) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(rgb.front), _mm256_castsi256_ps(rgb.back), kPick));
}

// Cb and Cr of each pair of pixels in the high bytes of two words, crossed.
Vector Chroma(Rgb rgb) {
    // The even pixels with the odd ones.
    const Vector mean =
        _mm256_avg_epu8(PickPixels<_MM_SHUFFLE(2, 0, 2, 0)>(rgb), PickPixels<_MM_SHUFFLE(3, 1, 3, 1)>(rgb));
    // B G R A becomes B G R G, so that one multiplication gives B - G and R - G.
    const Vector greenForAlpha = Shuffle<[](int i) { return i % 16 - (i % 4 == 3 ? 2 : 0); }>(mean);
    const Vector blueRed = _mm256_maddubs_epi16(greenForAlpha, BytePairs(kDifferenceGain, -kDifferenceGain));
    // Swaps the two words of each pixel.
    const Vector redBlue = Shuffle<[](int i) { return i % 16 ^ 2; }>(blueRed);
    const Vector chroma = _mm256_add_epi16(_mm256_mulhrs_epi16(blueRed, WordPairs(kCbFromBlue, kCrFromRed)),
                                           _mm256_mulhrs_epi16(redBlue, WordPairs(kCbFromRed, kCrFromBlue)));
    return _mm256_add_epi16(chroma, Words(kChromaBias));
}

// How far chroma moves each channel of each pixel from its grey level.
struct Tint {
    Vector addBlue, subtractGreen, addRed;
};

// From a Cb and a Cr byte for each pixel.
Tint TintOf(Vector chroma) {
    const Vector centred = _mm256_sub_epi8(chroma, BytePairs(kNeutral, kNeutral));
    return {_mm256_maddubs_epi16(BytePairs(kBlueFromCb, 0), centred),
            _mm256_maddubs_epi16(BytePairs(kGreenFromCb, kGreenFromCr), centred),
            _mm256_maddubs_epi16(BytePairs(0, kRedFromCr), centred)};
}

Vector WholeLevels(Vector levels) { return _mm256_srai_epi16(levels, kRgbBits); }

// From luma in the high byte of each word.
RgbChannels Colour(Vector luma, Tint tint, uint8_t alpha) {
    const Vector grey = _mm256_add_epi16(_mm256_mulhi_epu16(luma, Words(kRgbFromLuma)), Words(kRgbBias));
    const Vector blue = WholeLevels(_mm256_adds_epi16(grey, tint.addBlue));  // the only sum that can exceed a word
    const Vector green = WholeLevels(_mm256_sub_epi16(grey, tint.subtractGreen));
    const Vector red = WholeLevels(_mm256_add_epi16(grey, tint.addRed));
    return {_mm256_packus_epi16(blue, red), _mm256_packus_epi16(green, Words(alpha))};
}

// ---- Conversion kernels --------------------------------------------------------------------------------------------

// Rows narrower than a block go to these.
template <class Pixel>
const RgbKernels& Portable() {
    return std::is_same_v<Pixel, Bgr24> ? kPortableKernels.bgr24 : kPortableKernels.bgra32;
}

template <class Pixel>
[[gnu::flatten]] void RgbToYuy2(const uint8_t* rgb, uint8_t* yuy2, int width) {
    if (width < kPixels) return Portable<Pixel>().toYuy2(rgb, yuy2, width);
    ForEachBlock<kPixels>(width, [=](ptrdiff_t x) {
        const Rgb pixels = LoadRgb(Pixel{}, rgb + Pixel::kBytes * x);
        const Vector words = _mm256_or_si256(Luma(pixels), _mm256_and_si256(Chroma(pixels), Words(0xFF00)));
        Store(yuy2 + kYuy2Bytes * x, Reorder<kCrossed>(words));
    });
}

template <class Pixel>
[[gnu::flatten]] void Yuy2ToRgb(const uint8_t* yuy2, uint8_t* rgb, int width, uint8_t alpha) {
    if (width < kPixels) return Portable<Pixel>().fromYuy2(yuy2, rgb, width, alpha);
    ForEachBlock<kPixels>(width, [=](ptrdiff_t x) {
        const Vector words = Reorder<kStoreOrder<Pixel>>(Load(yuy2 + kYuy2Bytes * x));
        // Each Y Cb Y Cr becomes Cb Cr Cb Cr: bytes 1 and 3 of the four, once for each of the two pixels.
        const Tint tint = TintOf(Shuffle<[](int i) { return i % 16 / 4 * 4 + i % 2 * 2 + 1; }>(words));
        StoreRgb(Pixel{}, Colour(_mm256_slli_epi16(words, 8), tint, alpha), rgb + Pixel::kBytes * x);
    });
}

template <class Pixel>
[[gnu::flatten]] void RgbToPlanes(PackedIn rgb, const PlanarOut& planes, int width) {
    if (width < 2 * kPixels) return Portable<Pixel>().toPlanes(rgb, planes, width);
    const auto load = [=](ptrdiff_t x) {
        const Rgb upper = LoadRgb(Pixel{}, rgb.upper + Pixel::kBytes * x);
        const Rgb lower = LoadRgb(Pixel{}, rgb.lower + Pixel::kBytes * x);
        return YuvRows{Luma(upper), Luma(lower), Chroma(Mean(upper, lower))};
    };
    ForEachBlock<2 * kPixels>(width,
                              [=](ptrdiff_t x) { StorePlanar<kCrossed>(load(x), load(x + kPixels), planes, x); });
}

template <class Pixel>
[[gnu::flatten]] void PlanesToRgb(const PlanarIn& planes, PackedOut rgb, int width, uint8_t alpha) {
    if (width < kPixels) return Portable<Pixel>().fromPlanes(planes, rgb, width, alpha);
    static constexpr Order kOrder = kStoreOrder<Pixel>;
    ForEachBlock<kPixels>(width, [=](ptrdiff_t x) {
        // Word i / 2 takes the Cb that its pixel shares with a neighbour, and the Cr that lies eight bytes on.
        constexpr auto kPairForEachPixel = [](int i) { return PixelInWord<kOrder>(i / 2) / 2 + i % 2 * 8; };
        const Tint tint = TintOf(Shuffle<kPairForEachPixel>(LoadChroma(planes, x)));
        StoreRgb(Pixel{}, Colour(LoadLuma<kOrder>(planes.luma.upper, x), tint, alpha), rgb.upper + Pixel::kBytes * x);
        StoreRgb(Pixel{}, Colour(LoadLuma<kOrder>(planes.luma.lower, x), tint, alpha), rgb.lower + Pixel::kBytes * x);
    });
}

[[gnu::flatten]] void Yuy2ToPlanes(PackedIn yuy2, const PlanarOut& planes, int width) {
    if (width < 2 * kPixels) return kPortableKernels.yuy2ToPlanes(yuy2, planes, width);
    const auto load = [=](ptrdiff_t x) {
        const Vector upper = Load(yuy2.upper + kYuy2Bytes * x);
        const Vector lower = Load(yuy2.lower + kYuy2Bytes * x);
        return YuvRows{_mm256_and_si256(upper, Words(0x00FF)), _mm256_and_si256(lower, Words(0x00FF)), upper};
    };
    ForEachBlock<2 * kPixels>(width,
                              [=](ptrdiff_t x) { StorePlanar<kStraight>(load(x), load(x + kPixels), planes, x); });
}

// This one waits for memory, which does best with a single stream of half-width stores.
[[gnu::flatten]] void PlanesToYuy2(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* yuy2,
                                   int width) {
    if (width < 2 * kPixels) return kPortableKernels.planesToYuy2(luma, cb, cr, yuy2, width);
    const auto merge = [=](__m128i chroma, ptrdiff_t x) {
        const __m128i samples = LoadHalf(luma + x);
        StoreHalf(yuy2 + kYuy2Bytes * x, _mm_unpacklo_epi8(samples, chroma));
        StoreHalf(yuy2 + kYuy2Bytes * x + sizeof(samples), _mm_unpackhi_epi8(samples, chroma));
    };
    ForEachBlock<2 * kPixels>(width, [=](ptrdiff_t x) {
        const __m128i blues = LoadHalf(cb + x / 2);
        const __m128i reds = LoadHalf(cr + x / 2);
        merge(_mm_unpacklo_epi8(blues, reds), x);
        merge(_mm_unpackhi_epi8(blues, reds), x + kPixels);
    });
}

// ---- Resize --------------------------------------------------------------------------------------------------------

// The pixel at each of four columns, with its right neighbour.
Vector LoadNeighbours(const uint8_t* row, const int* columns) {
    const auto at = [&](int i) { return Repeat8Bytes(row + Bgra32::kBytes * columns[i]); };
    return _mm256_blend_epi32(_mm256_blend_epi32(at(0), at(1), 0x0C), _mm256_blend_epi32(at(2), at(3), 0xC0), 0xF0);
}

Vector BetweenRows(Vector upperLowerPairs, Vector weight) {
    constexpr int kOne = 1 << kLevelBits;
    const Vector upper = _mm256_maddubs_epi16(upperLowerPairs, BytePairs(kOne, 0));
    const Vector difference = _mm256_maddubs_epi16(upperLowerPairs, BytePairs(-kOne, kOne));
    return _mm256_add_epi16(upper, _mm256_mulhrs_epi16(difference, weight));
}

// Four destination pixels, a word for each byte.
Vector ResizeFour(PackedIn rows, Vector rowWeight, const ColumnTaps& taps, ptrdiff_t x) {
    const Vector upper = LoadNeighbours(rows.upper, &taps.left[x]);
    const Vector lower = LoadNeighbours(rows.lower, &taps.left[x]);
    const Vector even = BetweenRows(_mm256_unpacklo_epi8(upper, lower), rowWeight);
    const Vector odd = BetweenRows(_mm256_unpackhi_epi8(upper, lower), rowWeight);

    const Vector left = _mm256_unpacklo_epi64(even, odd);
    const Vector difference = _mm256_sub_epi16(_mm256_unpackhi_epi64(even, odd), left);
    const Vector level = _mm256_add_epi16(left, _mm256_mulhrs_epi16(difference, Load(&taps.weight[x])));
    return _mm256_mulhrs_epi16(level, Words(1 << (kWeightBits - kLevelBits)));
}

[[gnu::flatten]] void ResizeRow(PackedIn rows, int16_t rowWeight, const ColumnTaps& taps, uint8_t* dst) {
    constexpr int kBlock = 8;
    if (taps.count < kBlock || taps.step == 0) return kPortableKernels.resizeRow(rows, rowWeight, taps, dst);
    const Vector weight = Words(rowWeight);
    ForEachBlock<kBlock>(taps.count, [&](ptrdiff_t x) {
        Store(dst + Bgra32::kBytes * x,
              Pack<kStraight>(ResizeFour(rows, weight, taps, x), ResizeFour(rows, weight, taps, x + kBlock / 2)));
    });
}

// This one waits for memory, not for arithmetic, and keeps more loads in flight with half-width vectors.
[[gnu::flatten]] void MeanRow(PackedIn rows, ptrdiff_t step, uint8_t* dst, int width) {
    constexpr int kBlock = 4;
    if (width < kBlock) return kPortableKernels.meanRow(rows, step, dst, width);
    const auto sumOfPairs = [=](const uint8_t* at) {
        const __m128i pairs = LoadQuarters(at, at + step);
        // Puts each byte of a pixel beside the same byte of its neighbour, to be added to it.
        const __m128i byChannel = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
        return _mm_maddubs_epi16(_mm_shuffle_epi8(pairs, byChannel), _mm_set1_epi8(1));
    };
    const auto twoMeans = [=](ptrdiff_t at) {
        const __m128i sums = _mm_add_epi16(sumOfPairs(rows.upper + at), sumOfPairs(rows.lower + at));
        return _mm_mulhrs_epi16(sums, _mm_set1_epi16((1 << kWeightBits) / 4));
    };
    ForEachBlock<kBlock>(width, [=](ptrdiff_t x) {
        StoreHalf(dst + Bgra32::kBytes * x, _mm_packus_epi16(twoMeans(step * x), twoMeans(step * x + 2 * step)));
    });
}

template <class Pixel>
constexpr RgbKernels kRgbKernels = {RgbToYuy2<Pixel>, Yuy2ToRgb<Pixel>, RgbToPlanes<Pixel>, PlanesToRgb<Pixel>};

}  // namespace

constinit const Kernels kAvx2Kernels = {kRgbKernels<Bgr24>, kRgbKernels<Bgra32>, Yuy2ToPlanes,
                                        PlanesToYuy2,       ResizeRow,           MeanRow};

}  // namespace imaging
