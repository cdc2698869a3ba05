#include <algorithm>

#include "video/pixel_loops.h"

namespace {

// From a level with 8 bits of fraction.
BYTE ToByte(int level) { return std::clamp((level + 128) >> 8, 0, 255); }

template <int kPixelBytes>
void I420RowToRgb(const BYTE* luma, const BYTE* cb, const BYTE* cr, BYTE* pixel, int width) {
    for (int x = 0; x < width; ++x, pixel += kPixelBytes) {
        const int y = 298 * (luma[x] - 16);
        const int u = cb[x / 2] - 128;
        const int v = cr[x / 2] - 128;
        pixel[0] = ToByte(y + 516 * u);
        pixel[1] = ToByte(y - 100 * u - 208 * v);
        pixel[2] = ToByte(y + 409 * v);
    }
}

template <int kPixelBytes>
HRESULT I420ToRgb(const CDSFVPFrame* source, CDSFVPFrame* target) {
    RECT limit;
    target->GetRect(limit);
    const int targetHeight = GetPlaneHeight(target, kPlanePacked);
    const int width = std::min<int>({GetPlaneWidth(source, kPlaneY), GetPlaneWidth(target, kPlanePacked), limit.right});
    const int height = std::min<int>({GetPlaneHeight(source, kPlaneY), targetHeight, limit.bottom});

    for (int row = 0; row < height; ++row) {
        I420RowToRgb<kPixelBytes>(GetPlaneRow(source, kPlaneY, row), GetPlaneRow(source, kPlaneCb, row / 2),
                                  GetPlaneRow(source, kPlaneCr, row / 2),
                                  GetPlaneRow(target, kPlanePacked, targetHeight - 1 - row), width);
    }
    return S_OK;
}

}  // namespace

HRESULT I420ToRgb32(const CDSFVPFrame* source, CDSFVPFrame* target) { return I420ToRgb<4>(source, target); }
HRESULT I420ToRgb24(const CDSFVPFrame* source, CDSFVPFrame* target) { return I420ToRgb<3>(source, target); }
