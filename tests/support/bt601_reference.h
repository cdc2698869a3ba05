// ITU-R BT.601 in studio range, in doubles, straight from the standard's equations.
#pragma once

#include <algorithm>

struct ExactRgb {
    double blue, green, red;
};

struct ExactYuv {
    double y, cb, cr;
};

inline ExactYuv ToYuv(ExactRgb rgb) {
    const double luma = 0.299 * rgb.red + 0.587 * rgb.green + 0.114 * rgb.blue;
    return {16 + 219 * luma / 255, 128 + 224 * (rgb.blue - luma) / 1.772 / 255,
            128 + 224 * (rgb.red - luma) / 1.402 / 255};
}

inline ExactRgb ToRgb(ExactYuv yuv) {
    const double luma = (yuv.y - 16) * 255 / 219;
    const double blue = luma + 1.772 * (yuv.cb - 128) * 255 / 224;
    const double red = luma + 1.402 * (yuv.cr - 128) * 255 / 224;
    const double green = (luma - 0.299 * red - 0.114 * blue) / 0.587;
    return {std::clamp(blue, 0.0, 255.0), std::clamp(green, 0.0, 255.0), std::clamp(red, 0.0, 255.0)};
}
