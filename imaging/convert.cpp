#include "imaging/imaging.h"
#include "imaging/kernels.h"

namespace imaging {
namespace {

template <class Byte>
struct Packed {
    Byte* data = nullptr;
    ptrdiff_t stride = 0;

    bool IsPresent() const { return data != nullptr; }
    Byte* Row(int y) const { return data + y * stride; }
    RowPair<Byte> Rows(int y) const { return {Row(y), Row(y + 1)}; }
};

template <class Byte>
Packed(Byte*, int) -> Packed<Byte>;

enum ChromaOrder { kCbFirst, kCrFirst };

template <class Byte>
struct Planar {
    Packed<Byte> luma, cb, cr;

    Planar(Byte* const planes[3], const int strides[3], ChromaOrder order) {
        if (!planes || !strides) return;
        const auto plane = [&](int index) { return Packed{planes[index], strides[index]}; };
        luma = plane(0);
        cb = plane(order == kCbFirst ? 1 : 2);
        cr = plane(order == kCbFirst ? 2 : 1);
    }

    bool IsPresent() const { return luma.IsPresent() && cb.IsPresent() && cr.IsPresent(); }
    PlanarRows<Byte> Rows(int y) const { return {luma.Rows(y), cb.Row(y / 2), cr.Row(y / 2)}; }
};

// Checks a pair of frames and hands the kernel kRows rows at a time.
template <int kRows>
Status Walk(auto kernel, const auto& src, const auto& dst, Size size, auto... alpha) {
    if (!src.IsPresent() || !dst.IsPresent()) return kNullPointer;
    if (size.width < 2 || size.height < kRows) return kBadSize;

    const Size whole = {size.width - size.width % 2, size.height - size.height % kRows};
    for (int y = 0; y < whole.height; y += kRows) {
        if constexpr (kRows == 1) {
            kernel(src.Row(y), dst.Row(y), whole.width, alpha...);
        } else {
            kernel(src.Rows(y), dst.Rows(y), whole.width, alpha...);
        }
    }
    return whole == size ? kOk : kOddSize;
}

constexpr uint8_t kNoAlpha = 0;

}  // namespace

Status ConvertBGR24ToYUY2(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size) noexcept {
    return Walk<1>(ActiveKernels().bgr24.toYuy2, Packed{src, srcStride}, Packed{dst, dstStride}, size);
}

Status ConvertBGRA32ToYUY2(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size) noexcept {
    return Walk<1>(ActiveKernels().bgra32.toYuy2, Packed{src, srcStride}, Packed{dst, dstStride}, size);
}

Status ConvertYUY2ToBGR24(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size) noexcept {
    return Walk<1>(ActiveKernels().bgr24.fromYuy2, Packed{src, srcStride}, Packed{dst, dstStride}, size, kNoAlpha);
}

Status ConvertYUY2ToBGRA32(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, Size size,
                           uint8_t alpha) noexcept {
    return Walk<1>(ActiveKernels().bgra32.fromYuy2, Packed{src, srcStride}, Packed{dst, dstStride}, size, alpha);
}

Status ConvertYCrCb420PlanesToYUY2(const uint8_t* const src[3], const int srcStrides[3], uint8_t* dst, int dstStride,
                                   Size size) noexcept {
    const auto rowByRow = [kernel = ActiveKernels().planesToYuy2](const PlanarIn& planes, PackedOut yuy2, int width) {
        kernel(planes.luma.upper, planes.cb, planes.cr, yuy2.upper, width);
        kernel(planes.luma.lower, planes.cb, planes.cr, yuy2.lower, width);
    };
    return Walk<2>(rowByRow, Planar{src, srcStrides, kCrFirst}, Packed{dst, dstStride}, size);
}

Status ConvertYUY2ToYCrCb420Planes(const uint8_t* src, int srcStride, uint8_t* const dst[3], const int dstStrides[3],
                                   Size size) noexcept {
    return Walk<2>(ActiveKernels().yuy2ToPlanes, Packed{src, srcStride}, Planar{dst, dstStrides, kCrFirst}, size);
}

Status ConvertYCbCr420PlanesToBGR24(const uint8_t* const src[3], const int srcStrides[3], uint8_t* dst, int dstStride,
                                    Size size) noexcept {
    return Walk<2>(ActiveKernels().bgr24.fromPlanes, Planar{src, srcStrides, kCbFirst}, Packed{dst, dstStride}, size,
                   kNoAlpha);
}

Status ConvertYCbCr420PlanesToBGRA32(const uint8_t* const src[3], const int srcStrides[3], uint8_t* dst, int dstStride,
                                     Size size, uint8_t alpha) noexcept {
    return Walk<2>(ActiveKernels().bgra32.fromPlanes, Planar{src, srcStrides, kCbFirst}, Packed{dst, dstStride}, size,
                   alpha);
}

Status ConvertBGR24ToYCrCb420Planes(const uint8_t* src, int srcStride, uint8_t* const dst[3], const int dstStrides[3],
                                    Size size) noexcept {
    return Walk<2>(ActiveKernels().bgr24.toPlanes, Packed{src, srcStride}, Planar{dst, dstStrides, kCrFirst}, size);
}

Status ConvertBGRA32ToYCrCb420Planes(const uint8_t* src, int srcStride, uint8_t* const dst[3], const int dstStrides[3],
                                     Size size) noexcept {
    return Walk<2>(ActiveKernels().bgra32.toPlanes, Packed{src, srcStride}, Planar{dst, dstStrides, kCrFirst}, size);
}

}  // namespace imaging
