#pragma once

#include <optional>

#include "imaging/imaging.h"

// The size of a 32-bit image, if both sides are at least 1 and its byte size fits an int.
std::optional<imaging::Size> ToImageSize(double width, double height);

// The size at which a frame with this display aspect fills the box's width or, if that makes it too tall, its height.
// Nothing if that is no image size. The frame's size must be positive.
std::optional<imaging::Size> FitThumbnail(imaging::Size frame, imaging::Size aspect, imaging::Size box);
