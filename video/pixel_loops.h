// The conversions that the library does with loops of its own. They expect the planes of their formats to be present,
// convert nothing for a size of zero or less, and always give S_OK.
#pragma once

#include "video/frame.h"

// The size is that of the source's packed plane.
HRESULT Rgb32ToRgb24(const CDSFVPFrame* source, CDSFVPFrame* target);

// The size is what the two packed planes have in common, whatever their signs. Alpha becomes 255.
HRESULT Rgb24ToRgb32(const CDSFVPFrame* source, CDSFVPFrame* target);

// The size is what the two frames' rectangles have in common. The target's alpha is left as it was.
HRESULT Rgb32ToHsi(const CDSFVPFrame* source, CDSFVPFrame* target);
HRESULT HsiToRgb32(const CDSFVPFrame* source, CDSFVPFrame* target);

// The size is what the luma plane, the target's plane and the target's rectangle have in common. The target is filled
// from its last row up, and its alpha is left as it was.
HRESULT I420ToRgb32(const CDSFVPFrame* source, CDSFVPFrame* target);
HRESULT I420ToRgb24(const CDSFVPFrame* source, CDSFVPFrame* target);

// One pixel, as the bytes blue, green and red. Hue is an angle on a scale of 0 to 255; grey has the hue 170.
HRESULT RgbToHls(const BYTE* pixel, BYTE& hue, BYTE& lightness, BYTE& saturation);
HRESULT HlsToRgb(BYTE hue, BYTE saturation, BYTE lightness, BYTE* pixel);
