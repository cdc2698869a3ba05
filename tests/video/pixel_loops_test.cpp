/*
 * Calls the pixel loops directly, without the converters around them. The tests compare the RGB
 * loops with and without MMX, find out which size fields a loop obeys, and check the arithmetic
 * for I420 and for hue, lightness and saturation. The first test changes CpuFeatureFlagsCache,
 * which the whole process shares, so it has to end with the old value in place.
 */
#include "video/pixel_loops.h"

#include <gtest/gtest.h>

#include "tests/video/test_frame.h"
#include "video/cpu_features.h"

namespace {

// An MMX instruction leaves the floating-point stack full, and the next value pushed onto it becomes NaN.
bool FloatingPointWorks() {
    // volatile keeps the sum from being worked out at compile time, so that it really uses the
    // floating-point stack.
    volatile long double half = 0.5L;
    return half + half == 1;
}

TEST(RgbLoops, GiveTheSameBytesWithAndWithoutMmxAndTouchNothingElse) {
    ASSERT_TRUE(CpuFeatureFlagsCache & kCpuMmx);
    // The list is built before the loop starts, so the second turn puts back the flags of this
    // processor.
    for (const DWORD features : {DWORD{kCpuHasCpuid}, CpuFeatureFlagsCache.load()}) {
        CpuFeatureFlagsCache = features;
        for (const auto& [from, to, convert] :
             {std::tuple{kKeyRGB32, kKeyRGB24, &Rgb32ToRgb24}, {kKeyRGB24, kKeyRGB32, &Rgb24ToRgb32}}) {
            // Covers rows shorter than one group of pixels, and every remainder for groups of 4 or
            // 8.
            for (int width = 1; width <= 13; ++width) {
                TestFrame source(from, width, 3), target(to, width, 3), expected(to, width, 3);
                source.FillWithNoise();
                // i / 3 is the column and i % 3 the row, as the frames are 3 high.
                for (int i = 0; i < 3 * width; ++i) {
                    expected.SetColour(i / 3, i % 3, source.Colour(i / 3, i % 3));
                    if (to == kKeyRGB32) expected.At(i / 3, i % 3, 3) = 255;
                }
                convert(&source, &target);
                EXPECT_TRUE(FloatingPointWorks());
                EXPECT_EQ(target.Content(), expected.Content()) << "width " << width << ", features " << features;
            }
        }
    }
}

TEST(PixelLoops, EachFindsItsSizeInItsOwnPlaces) {
    using Tweak = void (*)(TestFrame & source, TestFrame & target);
    // The right and bottom edges of the written area are exclusive, as PtInRect has it. In the
    // I420 to RGB24 case a height of 3 in plane 1 limits the picture to 3 rows; written bottom up,
    // they are rows 3, 2 and 1, hence a top of 1.
    const struct {
        DWORD from, to;
        HRESULT (*convert)(const CDSFVPFrame*, CDSFVPFrame*);
        Tweak tweak;
        RECT written;
    } cases[] = {
        {kKeyRGB32, kKeyRGB24, Rgb32ToRgb24, [](auto&, auto& t) { t.m_Planes[0].nWidth = 1; }, {0, 0, 8, 4}},
        {kKeyRGB32, kKeyRGB24, Rgb32ToRgb24, [](auto& s, auto&) { s.m_Planes[0].nHeight = -4; }, {}},
        {kKeyRGB24,
         kKeyRGB32,
         Rgb24ToRgb32,
         [](auto& s, auto& t) { s.m_Planes[0].nHeight = -3, t.m_Planes[0].nWidth = -5; },
         {0, 0, 5, 3}},
        {kKeyRGB32,
         kKeyHSI4,
         Rgb32ToHsi,
         [](auto& s, auto& t) {
             // The written area ends at the source's right of 5 and the target's bottom of 3, yet
             // starts at 0: the source's left and top do not move it.
             s.m_rcActive = {2, 2, 5, 4}, t.m_rcActive.bottom = 3;
         },
         {0, 0, 5, 3}},
        {kKeyHSI4, kKeyRGB32, HsiToRgb32, [](auto&, auto& t) { t.m_rcActive = {}; }, {}},
        {kKeyI420,
         kKeyRGB24,
         I420ToRgb24,
         [](auto& s, auto& t) { s.m_Planes[1].nHeight = 3, t.m_rcActive.right = 5; },
         {0, 1, 5, 4}},
        {kKeyI420, kKeyRGB32, I420ToRgb32, [](auto&, auto& t) { t.m_rcActive = {}; }, {}},
    };
    for (const auto& each : cases) {
        TestFrame source(each.from, 8, 4), target(each.to, 8, 4);
        source.FillWithNoise();
        each.tweak(source, target);
        EXPECT_EQ(each.convert(&source, &target), S_OK);
        for (int i = 0; i < 8 * 4; ++i) {
            const bool isWritten = target.Colour(i % 8, i / 8) != Bytes(3, TestFrame::kUntouched);
            EXPECT_EQ(isWritten, !!PtInRect(&each.written, {i % 8, i / 8})) << "case " << &each - cases << " at " << i;
        }
    }
}

TEST(I420Loops, FollowTheIntegerFormulaAndShareChromaAtOddSizes) {
    // A 3x3 picture needs 2x2 chroma samples. The four points below lie at different (x / 2, y /
    // 2), so none shares its chroma with another.
    TestFrame source(kKeyI420, 3, 3), target(kKeyRGB24, 3, 3);
    // The values fit the usual integer formula. For {100, 120, 141}, blue is (298 * 84 - 516 * 8 +
    // 128) >> 8 = 21032 >> 8 = 82. Results outside 0 to 255 are clamped.
    const struct {
        POINT at;
        Bytes yuv, bgr;
    } blocks[] = {
        {{1, 1}, {81, 90, 240}, {0, 0, 255}},
        {{2, 0}, {145, 54, 34}, {1, 255, 0}},
        {{0, 2}, {100, 120, 141}, {82, 90, 119}},
        {{2, 2}, {255, 255, 0}, {255, 255, 74}},
    };
    for (const auto& block : blocks) source.SetColour(block.at.x, block.at.y, block.yuv);
    I420ToRgb24(&source, &target);
    // The result is bottom up: source row 0 lands in row 2.
    for (const auto& block : blocks) EXPECT_EQ(target.Colour(block.at.x, 2 - block.at.y), block.bgr);
}

TEST(Hls, OfKnownColours) {
    // The hue circle fills one byte and fractions are cut off: cyan, at half of 255, gives 127.
    // Red with a little blue wraps below 0 to 248. Black and white have no saturation, and their
    // hue comes out as 170.
    const std::pair<Bytes, Bytes> toHls[] = {
        {{0, 0, 255}, {0, 128, 255}},    {{0, 255, 0}, {85, 128, 255}},    {{255, 0, 0}, {170, 128, 255}},
        {{51, 0, 255}, {248, 128, 255}}, {{0, 255, 255}, {42, 128, 255}},  {{255, 255, 0}, {127, 128, 255}},
        {{0, 0, 0}, {170, 0, 0}},        {{255, 255, 255}, {170, 255, 0}},
    };
    for (const auto& [bgr, expected] : toHls) {
        Bytes hls(3);
        RgbToHls(bgr.data(), hls[0], hls[1], hls[2]);
        EXPECT_EQ(hls, expected);
    }
    for (const BYTE hue : {0, 255}) {
        Bytes bgr(3);
        // Saturation comes before lightness here, unlike in RgbToHls. Hue 0 and hue 255 must both
        // give red.
        HlsToRgb(hue, 255, 128, bgr.data());
        EXPECT_EQ(bgr, (Bytes{1, 1, 255}));
    }
}

// Every rounding counts. The sums were worked out by a separate implementation of the formulas, in another language.
TEST(Hls, IsBitExactOverAGridOfAllValues) {
    uint32_t toHls = 0, toRgb = 0;
    for (int a = 0; a < 256; a += 3) {
        for (int b = 0; b < 256; b += 5) {
            for (int c = 0; c < 256; ++c) {
                const BYTE in[] = {BYTE(a), BYTE(b), BYTE(c)};
                BYTE out[3];
                RgbToHls(in, out[0], out[1], out[2]);
                // Multiplying by 31 makes the order of the bytes count, and the sum wraps at 2^32.
                // A different sum tells that some byte changed, but not which.
                for (const BYTE byte : out) toHls = toHls * 31 + byte;
                HlsToRgb(a, b, c, out);
                for (const BYTE byte : out) toRgb = toRgb * 31 + byte;
            }
        }
    }
    EXPECT_EQ(toHls, 3059663266u);
    EXPECT_EQ(toRgb, 3096178632u);
}

}  // namespace
