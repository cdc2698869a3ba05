#include <algorithm>

#include "video/pixel_loops.h"

namespace {

constexpr int kSixtyDegrees = 42;
constexpr int kGreenHue = 85;
constexpr int kBlueHue = 170;
constexpr int kGreyHue = kBlueHue;

// Each formula of HlsToRgb is worked out in double precision and then kept in single precision. The bytes depend on it.
double Single(double value) { return static_cast<float>(value); }

BYTE ToByte(double level) { return static_cast<BYTE>(Single(level * 255)); }

// A channel's level, between m1 and m2, at an angle from its own hue less 120 degrees.
double LevelAt(double angle, double m1, double m2) {
    if (angle > 360) angle = Single(angle - 360);
    if (angle < 0) angle = Single(angle + 360);
    if (angle < 60) return Single(m1 + (m2 - m1) * angle / 60);
    if (angle < 180) return m2;
    if (angle < 240) return Single(m1 + (m2 - m1) * (240 - angle) / 60);
    return m1;
}

// Calls convert(pixel, hue, lightness, saturation) within both frames' rectangles.
HRESULT ForEachPixel(const CDSFVPFrame* rgb, const CDSFVPFrame* hsi, auto convert) {
    RECT rgbRect, hsiRect;
    rgb->GetRect(rgbRect);
    hsi->GetRect(hsiRect);
    const ptrdiff_t width = std::min(rgbRect.right, hsiRect.right);
    const int height = std::min(rgbRect.bottom, hsiRect.bottom);

    for (int row = 0; row < height; ++row) {
        BYTE* pixels = GetPlaneRow(rgb, kPlanePacked, row);
        BYTE* hue = GetPlaneRow(hsi, kPlaneHue, row);
        BYTE* lightness = GetPlaneRow(hsi, kPlaneLightness, row);
        BYTE* saturation = GetPlaneRow(hsi, kPlaneSaturation, row);
        for (ptrdiff_t x = 0; x < width; ++x) convert(pixels + 4 * x, hue[x], lightness[x], saturation[x]);
    }
    return S_OK;
}

}  // namespace

HRESULT RgbToHls(const BYTE* pixel, BYTE& hue, BYTE& lightness, BYTE& saturation) {
    const int blue = pixel[0], green = pixel[1], red = pixel[2];
    const int max = std::max({blue, green, red});
    const int min = std::min({blue, green, red});
    const int spread = max - min;

    lightness = (max + min + 1) / 2;
    if (spread == 0) {
        saturation = 0;
        hue = kGreyHue;
        return S_OK;
    }

    const int range = lightness <= 127 ? max + min : 510 - max - min;
    saturation = (255 * spread + range / 2) / range;

    // Hues on the blue side of red are negative, and wrap round at 256.
    const auto lack = [=](int channel) { return ((max - channel) * kSixtyDegrees + spread / 2) / spread; };
    if (red == max) {
        hue = static_cast<BYTE>(lack(blue) - lack(green));
    } else if (green == max) {
        hue = kGreenHue + lack(red) - lack(blue);
    } else {
        hue = kBlueHue + lack(green) - lack(red);
    }
    return S_OK;
}

HRESULT HlsToRgb(BYTE hue, BYTE saturation, BYTE lightness, BYTE* pixel) {
    const double h = Single(hue * 360.0 / 255);
    const double s = Single(saturation / 255.0);
    const double l = Single(lightness / 255.0);
    if (saturation == 0) {
        std::fill_n(pixel, 3, ToByte(l));
        return S_OK;
    }

    const double m2 = Single(l <= 0.5 ? (s + 1) * l : (l + s) - l * s);
    const double m1 = Single(2 * l - m2);
    pixel[0] = ToByte(LevelAt(Single(h - 120), m1, m2));
    pixel[1] = ToByte(LevelAt(h, m1, m2));
    pixel[2] = ToByte(LevelAt(Single(h + 120), m1, m2));
    return S_OK;
}

HRESULT Rgb32ToHsi(const CDSFVPFrame* source, CDSFVPFrame* target) { return ForEachPixel(source, target, RgbToHls); }

HRESULT HsiToRgb32(const CDSFVPFrame* source, CDSFVPFrame* target) {
    return ForEachPixel(target, source, [](BYTE* pixel, BYTE hue, BYTE lightness, BYTE saturation) {
        HlsToRgb(hue, saturation, lightness, pixel);
    });
}
