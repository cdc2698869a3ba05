#include <cstring>

#include "imaging/imaging.h"

namespace imaging {

Status ZeroBytes(void* bytes, int length) noexcept {
    if (!bytes) return kNullPointer;
    if (length <= 0) return kBadSize;
    std::memset(bytes, 0, length);
    return kOk;
}

Status CopyBytes(const void* src, void* dst, int length) noexcept {
    if (!src || !dst) return kNullPointer;
    if (length <= 0) return kBadSize;
    std::memcpy(dst, src, length);
    return kOk;
}

}  // namespace imaging
