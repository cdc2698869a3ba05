/*
 * Checks ResizeBGRA32 against a plain floating-point bilinear resize and checks that bad arguments
 * leave the target alone. A Request holds one set of arguments: Run passes them to the library,
 * and Exact computes what a single channel of one target pixel should be. Planes of noise supply
 * the pixels in several row layouts and afterwards tell whether bytes outside the target rows have
 * changed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "imaging/imaging.h"
#include "tests/imaging/test_plane.h"

namespace imaging {
namespace {

struct Request {
    Size from;
    Size to;
    Rect rect = {0, 0, from.width, from.height};
    // Follows from the sizes unless a request names its own factor. It divides by the width of the
    // rectangle, not of the whole source, so rect has to be declared first.
    double xFactor = 1.0 * to.width / rect.width;
    double yFactor = 1.0 * to.height / rect.height;
    int interpolation = kBilinear;

    Status Run(const TestPlane& src, const TestPlane& dst) const {
        InitProcessorDispatch();
        return ResizeBGRA32(src.Row(0), from, src.Stride(), rect, dst.Row(0), dst.Stride(), to, xFactor, yFactor,
                            interpolation);
    }

    double Exact(const TestPlane& src, int x, int y, int channel) const {
        // Pixel centres are mapped onto each other. Halving 18 columns to 9 puts x = 0 at 0.5 /
        // 0.5 - 0.5 = 0.5, midway between columns 0 and 1. The clamp repeats the border pixels,
        // and it also catches a factor of 1e-320, where the quotient becomes infinite and u ends
        // at the last column.
        const double u = std::clamp((x + 0.5) / xFactor - 0.5, 0.0, rect.width - 1.0);
        const double v = std::clamp((y + 0.5) / yFactor - 0.5, 0.0, rect.height - 1.0);
        const auto inRow = [&](double row) {
            const uint8_t* pixels = src.Row(rect.y + static_cast<int>(row)) + 4 * rect.x + channel;
            const auto at = [&](double column) { return 1.0 * pixels[4 * static_cast<int>(column)]; };
            // On a whole number floor and ceil agree, so the last column never reaches for a
            // neighbour beyond the rectangle.
            return std::lerp(at(std::floor(u)), at(std::ceil(u)), u - std::floor(u));
        };
        return std::lerp(inRow(std::floor(v)), inRow(std::ceil(v)), v - std::floor(v));
    }
};

const Request kRequests[] = {
    {{100, 60}, {37, 21}},
    {{49, 49}, {1, 1}},  // 49 * (1.0 / 49) is just below 1
    {{13, 7}, {600, 20}},
    {{33, 5}, {33, 5}},
    {{1, 9}, {20, 4}},
    {{9, 1}, {20, 4}},
    {{132, 24}, {11, 6}},  // even multiples
    {{18, 4}, {9, 2}},
    {{99, 24}, {33, 6}},  // an odd multiple
    {{64, 48}, {16, 9}},  // an even multiple of the columns only
    {{50, 40}, {19, 11}, {7, 9, 43, 30}},
    {{50, 40}, {10, 5}, {10, 20, 40, 20}},
    {{40, 40}, {20, 20}, {0, 0, 40, 40}, 0.3, 1.7},  // the factors rule, not the sizes
    {{40, 40}, {9, 9}, {0, 0, 40, 40}, 1e-320, 1e300},
};

TEST(Resize, IsWithinOneLevelOfBilinearAndStaysInsideTheRows) {
    for (const Request& request : kRequests) {
        for (const RowLayout layout : kRowLayouts) {
            SCOPED_TRACE(testing::Message() << "request " << &request - kRequests << " padding " << layout.padding);
            const auto [width, height] = request.to;
            const TestPlane src(4 * request.from.width, request.from.height, layout, 1);
            const TestPlane dst(4 * width, height, layout, 2);
            ASSERT_EQ(request.Run(src, dst), kOk);

            double worst = 0;
            for (int y = 0; y < height; ++y) {
                for (int i = 0; i < 4 * width; ++i) {
                    // Byte 6 of a row, for instance, is channel 2 of pixel 1.
                    worst = std::max(worst, std::abs(dst.Row(y)[i] - request.Exact(src, i / 4, y, i % 4)));
                }
            }
            EXPECT_LT(worst, 1);  // strictly, which also keeps a uniform image exactly uniform
            EXPECT_TRUE(dst.IsUntouchedOutside(4 * width, height));
        }
    }
}

TEST(Resize, RefusesBadInputAndWritesNothing) {
    constexpr Size kSize = {8, 8};
    constexpr Rect kAll = {0, 0, 8, 8};
    // A case spells out its factors where the derived ones would be bad as well. A rectangle of
    // height 0 would give an infinite yFactor, and the refusal could then come from either
    // argument. With INT_MAX for both y and height, their sum does not fit an int.
    const struct {
        Request request;
        Status expected;
    } cases[] = {
        {{{0, 8}, kSize, kAll}, kBadSize},
        {{kSize, {8, -1}, kAll, 1, 1}, kBadSize},
        {{kSize, kSize, {1, 0, 8, 8}}, kBadRectangle},
        {{kSize, kSize, {0, -1, 8, 8}}, kBadRectangle},
        {{kSize, kSize, {0, 0, 8, 0}, 1, 1}, kBadRectangle},
        {{kSize, kSize, {0, INT_MAX, 8, INT_MAX}}, kBadRectangle},
        {{kSize, kSize, kAll, 0, 1}, kBadFactor},
        {{kSize, kSize, kAll, 1, -1}, kBadFactor},
        {{kSize, kSize, kAll, NAN, 1}, kBadFactor},
        {{kSize, kSize, kAll, 1, INFINITY}, kBadFactor},
        {{kSize, kSize, kAll, 1, 1, 1}, kBadInterpolation},
    };
    const TestPlane src(32, 8, {}, 1);
    const TestPlane dst(32, 8, {}, 2);
    for (const auto& each : cases) EXPECT_EQ(each.request.Run(src, dst), each.expected) << "case " << &each - cases;
    EXPECT_EQ(ResizeBGRA32(nullptr, kSize, 32, kAll, dst.Row(0), 32, kSize, 1, 1, kBilinear), kNullPointer);
    EXPECT_EQ(ResizeBGRA32(src.Row(0), kSize, 32, kAll, nullptr, 32, kSize, 1, 1, kBilinear), kNullPointer);
    // With no rows excepted the whole buffer must still be the original noise, so this one check
    // covers the calls above together.
    EXPECT_TRUE(dst.IsUntouchedOutside(0, 0));
}

}  // namespace
}  // namespace imaging
