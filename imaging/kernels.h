// The row kernels behind the primitives. They check nothing: widths are positive, and even for the conversions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

// Pixel layouts: blue, green and red, and in Bgra32 a fourth byte.
struct Bgr24 {
    static constexpr ptrdiff_t kBytes = 3;
};
struct Bgra32 {
    static constexpr ptrdiff_t kBytes = 4;
};
inline constexpr ptrdiff_t kYuy2Bytes = 2;

template <class Byte>
struct RowPair {
    Byte* upper;
    Byte* lower;
};

// Two rows of a 4:2:0 picture with the chroma they share.
template <class Byte>
struct PlanarRows {
    RowPair<Byte> luma;
    Byte* cb;
    Byte* cr;
};

using PackedIn = RowPair<const uint8_t>;
using PackedOut = RowPair<uint8_t>;
using PlanarIn = PlanarRows<const uint8_t>;
using PlanarOut = PlanarRows<uint8_t>;

// Resize weights give the share of the second of two neighbours; levels carry kLevelBits of fraction between steps.
inline constexpr int kWeightBits = 15;
inline constexpr int kLevelBits = 6;

// Where a run of destination pixels samples a source row.
struct ColumnTaps {
    static constexpr int kCapacity = 256;

    int count;
    int step;  // from the left column to the right one: 1, or 0 in a source of one column
    int left[kCapacity];
    int16_t weight[kCapacity][Bgra32::kBytes];  // repeated for each byte of the pixel
};

// The conversions that exist once for each pixel layout. Bgr24 ignores alpha.
struct RgbKernels {
    void (*toYuy2)(const uint8_t* rgb, uint8_t* yuy2, int width);
    void (*fromYuy2)(const uint8_t* yuy2, uint8_t* rgb, int width, uint8_t alpha);
    void (*toPlanes)(PackedIn rgb, const PlanarOut& planes, int width);
    void (*fromPlanes)(const PlanarIn& planes, PackedOut rgb, int width, uint8_t alpha);
};

struct Kernels {
    RgbKernels bgr24;
    RgbKernels bgra32;
    void (*yuy2ToPlanes)(PackedIn yuy2, const PlanarOut& planes, int width);
    void (*planesToYuy2)(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* yuy2, int width);
    void (*resizeRow)(PackedIn rows, int16_t rowWeight, const ColumnTaps& taps, uint8_t* dst);
    // Each destination pixel is the mean of a 2x2 block of Bgra32; the blocks lie `step` bytes apart.
    void (*meanRow)(PackedIn rows, ptrdiff_t step, uint8_t* dst, int width);
};

// The portable kernels define the results; the others reproduce them byte for byte.
extern const Kernels kPortableKernels;
extern const Kernels kAvx2Kernels;

// The kernels that the primitives use at present.
const Kernels& ActiveKernels() noexcept;

}  // namespace imaging
