/*
 * Runs the AVX2 kernels and the portable ones over the same noise and demands equal bytes from
 * both. Input and output rows alike come from one Rows object, which seeds each row by its
 * position, so two runs that take rows in the same order start out equal. The rows are compared
 * whole at the end, which also shows a changed input or an output byte that only one side wrote.
 */
#include "imaging/kernels.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "imaging/imaging.h"
#include "tests/support/guarded_buffer.h"

namespace imaging {
namespace {

// Hands out rows of noise, the same ones for each instance, that end at an inaccessible page.
class Rows {
public:
    // The deque keeps its elements in place as it grows, so pointers handed out earlier stay
    // valid.
    uint8_t* Take(size_t bytes) { return m_rows.emplace_back(Noise(bytes, m_rows.size())).data(); }

    template <class Pair>
    Pair Packed(size_t bytes) {
        // Braces evaluate from left to right, which fixes which row gets which seed.
        return {Take(bytes), Take(bytes)};
    }

    template <class Planes>
    Planes Planar(int width) {
        return {{Take(width), Take(width)}, Take(width / 2), Take(width / 2)};
    }

    std::vector<Bytes> Contents() const {
        std::vector<Bytes> contents;
        for (const auto& row : m_rows) contents.push_back(row.Content());
        return contents;
    }

private:
    std::deque<GuardedBuffer> m_rows;
};

void RunRgbKernels(const RgbKernels& kernels, int pixelBytes, int width, Rows& rows) {
    const auto rgbIn = rows.Packed<PackedIn>(pixelBytes * width);
    const uint8_t* yuy2In = rows.Take(2 * width);
    const auto planesIn = rows.Planar<PlanarIn>(width);
    kernels.toYuy2(rgbIn.upper, rows.Take(2 * width), width);
    kernels.fromYuy2(yuy2In, rows.Take(pixelBytes * width), width, 0xC3);
    kernels.toPlanes(rgbIn, rows.Planar<PlanarOut>(width), width);
    kernels.fromPlanes(planesIn, rows.Packed<PackedOut>(pixelBytes * width), width, 0x3C);
}

void RunResizeKernels(const Kernels& kernels, int width, Rows& rows) {
    std::mt19937 random(width);
    // Three weights in four are spread over 0 to 32767, and the fourth is one of these two
    // extremes.
    const auto weight = [&] { return static_cast<int16_t>(random() % 4 ? random() % 32768 : random() % 2 * 32767); };
    const auto src = rows.Packed<PackedIn>(4 * 2 * width);
    ColumnTaps taps;
    taps.count = width - 1;
    taps.step = 1;
    for (int i = 0; i < taps.count; ++i) {
        // At most 2 * width - 2, which leaves one more source pixel to the right.
        taps.left[i] = random() % (2 * width - 1);
        std::ranges::fill(taps.weight[i], weight());
    }
    kernels.resizeRow(src, weight(), taps, rows.Take(4 * taps.count));
    kernels.meanRow(src, 8, rows.Take(4 * width), width);
}

std::vector<Bytes> RunEveryKernel(const Kernels& kernels, int width) {
    Rows rows;
    RunRgbKernels(kernels.bgr24, 3, width, rows);
    RunRgbKernels(kernels.bgra32, 4, width, rows);
    const auto yuy2 = rows.Packed<PackedIn>(2 * width);
    const auto planes = rows.Planar<PlanarIn>(width);
    kernels.yuy2ToPlanes(yuy2, rows.Planar<PlanarOut>(width), width);
    kernels.planesToYuy2(planes.luma.upper, planes.cb, planes.cr, rows.Take(2 * width), width);
    RunResizeKernels(kernels, width, rows);
    return rows.Contents();
}

TEST(Kernels, Avx2IsChosenWhereItRunsAndGivesThePortableBytes) {
    InitProcessorDispatch();
    // Without AVX2 its kernels could not even execute, so only the choice is tested.
    if (!__builtin_cpu_supports("avx2")) {
        EXPECT_EQ(&ActiveKernels(), &kPortableKernels);
        return;
    }
    EXPECT_EQ(&ActiveKernels(), &kAvx2Kernels);
    for (int width = 2; width <= ColumnTaps::kCapacity; width += 2) {
        ASSERT_EQ(RunEveryKernel(kAvx2Kernels, width), RunEveryKernel(kPortableKernels, width)) << "width " << width;
    }
}

}  // namespace
}  // namespace imaging
