// Pixel primitives. They allocate nothing, throw nothing and may be called on any thread.
//
// An image is a pointer to its first row and a stride in bytes, which may be negative. No alignment is needed, and no
// byte outside the rows is read or written. Source and destination must not overlap.
#pragma once

#include <cstdint>

namespace imaging {

// Zero is success. Negative is an error: nothing was written. Positive is a warning: done, with a reservation.
enum Status : int {
    kBadInterpolation = -5,
    kBadFactor = -4,
    kBadRectangle = -3,
    kBadSize = -2,
    kNullPointer = -1,
    kOk = 0,
    kOddSize = 1,
};

struct Size {
    int width;
    int height;

    bool operator==(const Size&) const = default;
};

struct Rect {
    int x;
    int y;
    int width;
    int height;
};

// Switches to the fastest code that processor and operating system can run. Until then the portable code serves; both
// give the same bytes.
Status InitProcessorDispatch() noexcept;

// The length must be positive.
Status ZeroBytes(void* bytes, int length) noexcept;
Status CopyBytes(const void* src, void* dst, int length) noexcept;

inline constexpr int kBilinear = 2;

// Fills every destination pixel. Column x is sampled at (x + 0.5) / xFactor - 0.5 within srcRect, whose edges are
// clamped; rows likewise. All four bytes of a pixel are treated alike, and lie within one level of the exact value.
Status ResizeBGRA32(const uint8_t* src, Size srcSize, int srcStride, Rect srcRect, uint8_t* dst, int dstStride,
                    Size dstSize, double xFactor, double yFactor, int interpolation) noexcept;

// Colour conversions: ITU-R BT.601 in studio range, within one level of the exact value.
//
// Only pixels with a complete chroma sample are converted: pairs for YUY2, and 2x2 blocks where one side is planar. A
// last column (or, for planes, a last row) that is left over stays untouched and the result is kOddSize. A size with
// no complete pair or block is kBadSize.

// Chroma is the mean of each pair of pixels.
Status ConvertBGR24ToYUY2(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size) noexcept;
Status ConvertBGRA32ToYUY2(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size) noexcept;

Status ConvertYUY2ToBGR24(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size) noexcept;
Status ConvertYUY2ToBGRA32(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size,
                           uint8_t alpha) noexcept;

// Planes Y, Cr, Cb. Each chroma row serves two rows.
Status ConvertYCrCb420PlanesToYUY2(const uint8_t* const src[3], const int srcStrides[3], uint8_t* dst, int dstStride,
                                   Size size) noexcept;

// Planes Y, Cr, Cb. Chroma is that of the upper row of each pair.
Status ConvertYUY2ToYCrCb420Planes(const uint8_t* src, int srcStride, uint8_t* const dst[3], const int dstStrides[3],
                                   Size size) noexcept;

// Planes Y, Cb, Cr.
Status ConvertYCbCr420PlanesToBGR24(const uint8_t* const src[3], const int srcStrides[3], uint8_t* dst, int dstStride,
                                    Size size) noexcept;
Status ConvertYCbCr420PlanesToBGRA32(const uint8_t* const src[3], const int srcStrides[3], uint8_t* dst, int dstStride,
                                     Size size, uint8_t alpha) noexcept;

// Planes Y, Cr, Cb. Chroma is the mean of each 2x2 block.
Status ConvertBGR24ToYCrCb420Planes(const uint8_t* src, int srcStride, uint8_t* const dst[3], const int dstStrides[3],
                                    Size size) noexcept;
Status ConvertBGRA32ToYCrCb420Planes(const uint8_t* src, int srcStride, uint8_t* const dst[3], const int dstStrides[3],
                                     Size size) noexcept;

}  // namespace imaging
