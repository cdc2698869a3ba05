#include "renderer/thumbnail_size.h"

#include <climits>
#include <cmath>

#include "renderer/thumbnail.h"

// Sizes stay doubles until they are known to fit, so nothing can overflow. The order of the operations decides how
// some sizes are truncated, and applications compare those sizes: do not rearrange them.

namespace {

constexpr double kAspectTolerance = 0.001;

struct Shape {
    double width;
    double height;
};

// Stretches one side of the frame to the display aspect; neither shrinks.
Shape DisplayShape(imaging::Size frame, imaging::Size aspect) {
    const double width = frame.width;
    const double height = frame.height;
    const double wanted = static_cast<double>(aspect.width) / aspect.height;
    const double stored = width / height;
    if (std::abs(wanted - stored) <= kAspectTolerance) return {width, height};
    if (stored > wanted) return {width, std::trunc(height * (stored / wanted))};
    return {std::trunc(width * wanted / stored), height};
}

}  // namespace

std::optional<imaging::Size> ToImageSize(double width, double height) {
    if (!(width >= 1 && height >= 1 && width * CTRndThumbnail::kPixelBytes * height <= INT_MAX)) return std::nullopt;
    return imaging::Size{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<imaging::Size> FitThumbnail(imaging::Size frame, imaging::Size aspect, imaging::Size box) {
    if (aspect.width <= 0 || aspect.height <= 0 || box.width <= 0 || box.height <= 0) return std::nullopt;
    const Shape display = DisplayShape(frame, aspect);
    const double heightAtFullWidth = std::trunc(display.height / (display.width / box.width));
    if (heightAtFullWidth <= box.height) return ToImageSize(box.width, heightAtFullWidth);
    return ToImageSize(std::trunc(display.width / (display.height / box.height)), box.height);
}
