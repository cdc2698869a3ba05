#include <algorithm>
#include <cstring>

#include "video/cpu_features.h"
#include "video/pixel_loops.h"

namespace {

constexpr int kGroup = 4;  // pixels in one step of the MMX code

// The groups are written in assembly because GCC turns MMX intrinsics into SSE2 instructions. The array types tell it
// exactly which bytes are read and written.
template <size_t kSize, class Byte>
auto& BytesAt(Byte* at) {
    return *reinterpret_cast<Byte(*)[kSize]>(at);
}

struct DropAlpha {
    static constexpr ptrdiff_t kFrom = 4, kTo = 3;

    static void Pixel(const BYTE* source, BYTE* target) { std::memcpy(target, source, 3); }

    static void Group(const BYTE* source, BYTE* target) {
        static constexpr uint64_t kFirstPixel = 0xFFFFFF;
        static constexpr uint64_t kSecondPixel = 0xFFFFFF00000000;
        asm(R"(
            movq    (%[source]), %%mm0
            movq    8(%[source]), %%mm2
            movq    %%mm0, %%mm1
            movq    %%mm2, %%mm3
            pand    %[first], %%mm0
            pand    %[second], %%mm1
            pand    %[first], %%mm2
            pand    %[second], %%mm3
            psrlq   $8, %%mm1
            psrlq   $8, %%mm3
            por     %%mm1, %%mm0            # B0 G0 R0 B1 G1 R1
            por     %%mm3, %%mm2            # B2 G2 R2 B3 G3 R3
            movq    %%mm2, %%mm3
            psllq   $48, %%mm2
            psrlq   $16, %%mm3
            por     %%mm2, %%mm0
            movq    %%mm0, (%[target])      # B0 G0 R0 B1 G1 R1 B2 G2
            movd    %%mm3, 8(%[target])     # R2 B3 G3 R3
            )"
            : "=m"(BytesAt<kGroup * kTo>(target))
            : "m"(BytesAt<kGroup * kFrom>(source)), [source] "r"(source), [target] "r"(target),
              [first] "m"(kFirstPixel), [second] "m"(kSecondPixel)
            : "mm0", "mm1", "mm2", "mm3");
    }
};

struct AddAlpha {
    static constexpr ptrdiff_t kFrom = 3, kTo = 4;

    static void Pixel(const BYTE* source, BYTE* target) {
        std::memcpy(target, source, 3);
        target[3] = 255;
    }

    static void Group(const BYTE* source, BYTE* target) {
        static constexpr uint64_t kAlphas = 0xFF000000FF000000;
        asm(R"(
            movq      (%[source]), %%mm0
            movd      6(%[source]), %%mm2
            movd      8(%[source]), %%mm3   # a byte early, so as to end with the group
            movq      %%mm0, %%mm1
            psrlq     $24, %%mm1
            psrlq     $8, %%mm3
            punpckldq %%mm1, %%mm0          # B0 G0 R0 . B1 G1 R1 .
            punpckldq %%mm3, %%mm2          # B2 G2 R2 . B3 G3 R3 .
            por       %[alphas], %%mm0
            por       %[alphas], %%mm2
            movq      %%mm0, (%[target])
            movq      %%mm2, 8(%[target])
            )"
            : "=m"(BytesAt<kGroup * kTo>(target))
            : "m"(BytesAt<kGroup * kFrom>(source)), [source] "r"(source), [target] "r"(target), [alphas] "m"(kAlphas)
            : "mm0", "mm1", "mm2", "mm3");
    }
};

template <class Rule>
HRESULT Rearrange(const CDSFVPFrame* source, CDSFVPFrame* target, int width, int height) {
    const bool useMmx = (GetCachedCpuFeatureFlags() & kCpuMmx) && width >= kGroup && height >= 1;
    const int grouped = useMmx ? width - width % kGroup : 0;
    for (int row = 0; row < height; ++row) {
        const BYTE* from = GetPlaneRow(source, kPlanePacked, row);
        BYTE* to = GetPlaneRow(target, kPlanePacked, row);
        for (int x = 0; x < grouped; x += kGroup) Rule::Group(from + Rule::kFrom * x, to + Rule::kTo * x);
        for (int x = grouped; x < width; ++x) Rule::Pixel(from + Rule::kFrom * x, to + Rule::kTo * x);
    }
    if (useMmx) asm volatile("emms" ::: "memory");  // the MMX registers are the floating-point stack
    return S_OK;
}

}  // namespace

HRESULT Rgb32ToRgb24(const CDSFVPFrame* source, CDSFVPFrame* target) {
    return Rearrange<DropAlpha>(source, target, GetPlaneWidth(source, kPlanePacked),
                                GetPlaneHeight(source, kPlanePacked));
}

HRESULT Rgb24ToRgb32(const CDSFVPFrame* source, CDSFVPFrame* target) {
    const SIZE from = GetAbsolutePackedSize(source);
    const SIZE to = GetAbsolutePackedSize(target);
    return Rearrange<AddAlpha>(source, target, std::min(from.cx, to.cx), std::min(from.cy, to.cy));
}
