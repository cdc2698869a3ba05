#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "imaging/imaging.h"
#include "tests/imaging/test_plane.h"
#include "tests/support/bt601_reference.h"

namespace imaging {
namespace {

enum Format { kBgr24, kBgra32, kYuy2, kPlanesCbCr, kPlanesCrCb };

bool IsRgb(Format format) { return format == kBgr24 || format == kBgra32; }
bool IsPlanar(Format format) { return format == kPlanesCbCr || format == kPlanesCrCb; }

// Channels are blue, green, red or Y, Cb, Cr.
class Picture {
public:
    Picture(Format format, Size size, RowLayout layout = {}, unsigned seed = 1) : format(format) {
        for (int i = 0; i < (IsPlanar(format) ? 3 : 1); ++i) {
            const Size bytes = PlaneBytes(i, size);
            const TestPlane& plane = m_planes.emplace_back(bytes.width, bytes.height, layout, seed + i);
            data[i] = plane.Row(0);
            strides[i] = plane.Stride();
        }
    }

    uint8_t& At(int x, int y, int channel) const {
        if (IsRgb(format)) return Row(0, y)[(format == kBgr24 ? 3 : 4) * x + channel];
        if (format == kYuy2) return Row(0, y)[channel == 0 ? 2 * x : x / 2 * 4 + 2 * channel - 1];
        if (channel == 0) return Row(0, y)[x];
        return Row(format == kPlanesCbCr ? channel : 3 - channel, y / 2)[x / 2];
    }

    bool IsUntouchedOutside(Size size) const {
        for (int i = 0; i < std::ssize(m_planes); ++i) {
            const Size bytes = PlaneBytes(i, size);
            if (!m_planes[i].IsUntouchedOutside(bytes.width, bytes.height)) return false;
        }
        return true;
    }

    const Format format;
    uint8_t* data[3] = {};
    int strides[3] = {};

private:
    uint8_t* Row(int plane, int y) const { return data[plane] + y * strides[plane]; }

    Size PlaneBytes(int plane, Size size) const {
        if (plane > 0) return {size.width / 2, size.height / 2};
        constexpr int kBytesPerPixel[] = {3, 4, 2, 1, 1};
        return {kBytesPerPixel[format] * size.width, size.height};
    }

    std::deque<TestPlane> m_planes;
};

constexpr uint8_t kAlpha = 0xA5;

template <auto kConvert, Format kFrom, Format kTo>
Status Call(const Picture& src, const Picture& dst, Size size) {
    const auto side = []<bool kPlanar>(const Picture& picture, std::bool_constant<kPlanar>) {
        if constexpr (kPlanar) {
            return std::tuple{+picture.data, +picture.strides};
        } else {
            return std::tuple{picture.data[0], picture.strides[0]};
        }
    };
    const auto arguments = std::tuple_cat(side(src, std::bool_constant<kFrom >= kPlanesCbCr>{}),
                                          side(dst, std::bool_constant<kTo >= kPlanesCbCr>{}), std::tuple{size});
    if constexpr (kTo == kBgra32) {
        return std::apply(kConvert, std::tuple_cat(arguments, std::tuple{kAlpha}));
    } else {
        return std::apply(kConvert, arguments);
    }
}

struct Conversion {
    const char* name;
    Format from, to;
    Status (*run)(const Picture& src, const Picture& dst, Size size);

    int BlockRows() const { return IsPlanar(from) || IsPlanar(to) ? 2 : 1; }
};

#define CONVERSION(function, from, to) \
    Conversion { #function, from, to, Call < function, from, to> }
const Conversion kConversions[] = {
    CONVERSION(ConvertBGR24ToYUY2, kBgr24, kYuy2),
    CONVERSION(ConvertBGRA32ToYUY2, kBgra32, kYuy2),
    CONVERSION(ConvertYUY2ToBGR24, kYuy2, kBgr24),
    CONVERSION(ConvertYUY2ToBGRA32, kYuy2, kBgra32),
    CONVERSION(ConvertYCrCb420PlanesToYUY2, kPlanesCrCb, kYuy2),
    CONVERSION(ConvertYUY2ToYCrCb420Planes, kYuy2, kPlanesCrCb),
    CONVERSION(ConvertYCbCr420PlanesToBGR24, kPlanesCbCr, kBgr24),
    CONVERSION(ConvertYCbCr420PlanesToBGRA32, kPlanesCbCr, kBgra32),
    CONVERSION(ConvertBGR24ToYCrCb420Planes, kBgr24, kPlanesCrCb),
    CONVERSION(ConvertBGRA32ToYCrCb420Planes, kBgra32, kPlanesCrCb),
};

template <class Colour>
Colour ColourAt(const Picture& picture, int x, int y) {
    return {1.0 * picture.At(x, y, 0), 1.0 * picture.At(x, y, 1), 1.0 * picture.At(x, y, 2)};
}

std::array<double, 3> ExactAt(const Conversion& conversion, const Picture& src, int x, int y) {
    const int rows = conversion.BlockRows();
    const int top = y - y % rows;
    if (IsRgb(conversion.to)) {
        const auto [blue, green, red] = ToRgb(ColourAt<ExactYuv>(src, x, y));
        return {blue, green, red};
    }
    if (!IsRgb(conversion.from)) return {1.0 * src.At(x, y, 0), 1.0 * src.At(x, top, 1), 1.0 * src.At(x, top, 2)};

    std::array<double, 3> exact = {ToYuv(ColourAt<ExactRgb>(src, x, y)).y};
    for (int i = 0; i < 2 * rows; ++i) {
        const ExactYuv pixel = ToYuv(ColourAt<ExactRgb>(src, x - x % 2 + i % 2, top + i / 2));
        exact[1] += pixel.cb / (2 * rows);
        exact[2] += pixel.cr / (2 * rows);
    }
    return exact;
}

double WorstError(const Conversion& conversion, const Picture& src, const Picture& dst, Size size) {
    double worst = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const auto exact = ExactAt(conversion, src, x, y);
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(dst.At(x, y, c) - exact[c]));
            if (dst.format == kBgra32 && dst.At(x, y, 3) != kAlpha) return INFINITY;
        }
    }
    return worst;
}

class Convert : public testing::TestWithParam<Conversion> {
protected:
    Convert() { InitProcessorDispatch(); }
    const Conversion& conversion = GetParam();
    const double tolerance = IsRgb(conversion.from) || IsRgb(conversion.to) ? 1 : 0;
};

TEST_P(Convert, IsAccurateAndStaysInsideTheRowsAtAnySizeAndStride) {
    for (const RowLayout layout : kRowLayouts) {
        for (const Size size : {Size{2, 2}, {3, 2}, {14, 3}, {16, 2}, {18, 4}, {32, 2}, {35, 5}, {64, 2}, {254, 32}}) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " padding " << layout.padding);
            const Picture src(conversion.from, size, layout, 1);
            const Picture dst(conversion.to, size, layout, 5);
            const Size whole = {size.width / 2 * 2, size.height - size.height % conversion.BlockRows()};

            EXPECT_EQ(conversion.run(src, dst, size), whole == size ? kOk : kOddSize);
            EXPECT_LE(WorstError(conversion, src, dst, whole), tolerance);
            EXPECT_TRUE(dst.IsUntouchedOutside(whole));
        }
    }
}

TEST_P(Convert, KeepsGreysNeutralAndBlackAndWhiteExact) {
    constexpr Size kSize = {512, 2};
    const Picture src(conversion.from, kSize);
    const Picture dst(conversion.to, kSize);
    const auto levelAt = [](int x) { return x / 2; };
    for (int i = 0; i < kSize.width * kSize.height; ++i) {
        const int x = i / 2;
        for (int c = 0; c < 3; ++c) src.At(x, i % 2, c) = c == 0 || IsRgb(src.format) ? levelAt(x) : 128;
    }
    ASSERT_EQ(conversion.run(src, dst, kSize), kOk);

    for (int x = 0; x < kSize.width; ++x) {
        const int neutral = IsRgb(dst.format) ? dst.At(x, 0, 0) : 128;
        EXPECT_TRUE(dst.At(x, 0, 1) == neutral && dst.At(x, 0, 2) == neutral) << "level " << levelAt(x);
    }
    const auto black = [](const Picture& picture) { return IsRgb(picture.format) ? 0 : 16; };
    const auto white = [](const Picture& picture) { return IsRgb(picture.format) ? 255 : 235; };
    EXPECT_EQ(dst.At(2 * black(src), 0, 0), black(dst));
    EXPECT_EQ(dst.At(2 * white(src), 0, 0), white(dst));
}

TEST_P(Convert, RefusesBadInputAndWritesNothing) {
    Picture src(conversion.from, {4, 4});
    Picture dst(conversion.to, {4, 4});
    for (const Size size : {Size{0, 4}, {1, 4}, {-4, 4}, {4, -4}, {4, conversion.BlockRows() - 1}}) {
        EXPECT_EQ(conversion.run(src, dst, size), kBadSize) << size.width << "x" << size.height;
    }
    for (Picture* picture : {&src, &dst}) {
        for (uint8_t*& plane : picture->data) {
            if (!plane) continue;
            uint8_t* const kept = std::exchange(plane, nullptr);
            EXPECT_EQ(conversion.run(src, dst, {4, 4}), kNullPointer);
            plane = kept;
        }
    }
    EXPECT_TRUE(dst.IsUntouchedOutside({0, 0}));
}

INSTANTIATE_TEST_SUITE_P(, Convert, testing::ValuesIn(kConversions), [](const auto& info) { return info.param.name; });

TEST(ConvertPlanes, RefusesMissingArrays) {
    const Picture planes(kPlanesCbCr, {2, 2});
    uint8_t yuy2[8] = {};
    EXPECT_EQ(ConvertYCrCb420PlanesToYUY2(nullptr, planes.strides, yuy2, 4, {2, 2}), kNullPointer);
    EXPECT_EQ(ConvertYUY2ToYCrCb420Planes(yuy2, 4, planes.data, nullptr, {2, 2}), kNullPointer);
}

// All conversions of one direction share their arithmetic, so one of each stands for them here. Emulation is too slow
// for all 16 million colours, and the arithmetic does not depend on the lane.
TEST(ConvertEveryColour, IsWithinOneLevel) {
    constexpr int kStep = sizeof(void*) == 4 ? 51 : 1;
    constexpr Size kSize = {512, 256};
    InitProcessorDispatch();
    const Picture rgb(kBgr24, kSize);
    const Picture yuy2(kYuy2, kSize);
    for (const auto& [src, dst, convert] : {std::tuple{&rgb, &yuy2, &Call<ConvertBGR24ToYUY2, kBgr24, kYuy2>},
                                            std::tuple{&yuy2, &rgb, &Call<ConvertYUY2ToBGR24, kYuy2, kBgr24>}}) {
        for (int i = 0; i < kSize.width * kSize.height; ++i) {
            src->At(i % 512, i / 512, 1) = i % 512 / 2;
            src->At(i % 512, i / 512, 2) = i / 512;
        }
        double worst = 0;
        for (int first = 0; first < 256; first += kStep) {
            for (int i = 0; i < kSize.width * kSize.height; ++i) src->At(i % 512, i / 512, 0) = first;
            ASSERT_EQ(convert(*src, *dst, kSize), kOk);
            worst = std::max(worst, WorstError({"", src->format, dst->format, convert}, *src, *dst, kSize));
        }
        EXPECT_LE(worst, 1);
        RecordProperty(src == &rgb ? "worst_from_rgb" : "worst_to_rgb", std::to_string(worst));
    }
}

}  // namespace
}  // namespace imaging
