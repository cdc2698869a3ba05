/*
 * Works out buffer sizes and gives access to a frame's planes. The four plane getters share
 * SelectPlane, so an id that selects nothing reads one constant empty plane instead of the array.
 */
#include "video/frame.h"

#include <bit>
#include <climits>
#include <cstdlib>

namespace {

const FramePlane& SelectPlane(const CDSFVPFrame* frame, PlaneId id) {
    static constexpr FramePlane kNoPlane = {nullptr, E_FAIL, E_FAIL, E_FAIL};
    const unsigned bits = id;
    // Ids are single bits: 0, 1, 2, 4 and 8 give the indices 0 to 4. A mixture such as 3 fails
    // popcount, and 16 would give 5, past the array.
    return std::popcount(bits) <= 1 && id <= kPlaneFifth ? frame->m_Planes[std::bit_width(bits)] : kNoPlane;
}

int64_t DivideRoundingUp(int64_t value, int64_t divisor) { return (value + divisor - 1) / divisor; }

// INT_MIN has no magnitude in an int. It stays negative, and so converts nothing.
LONG Magnitude(int value) { return value == INT_MIN ? value : std::abs(value); }

}  // namespace

int CDSFVPFrameInfo::GetFrameSize() const {
    const int64_t bits = GetBitsPerPixel(m_dwSubtypeKey);
    const int64_t width = GetWidth();
    const int64_t height = GetHeight();
    if (bits < 0 || width < 0) return E_FAIL;

    const int64_t rowBytes = DivideRoundingUp(width * bits, CHAR_BIT);
    // With an alignment of 64, 10 pixels of 12 bits make 15 bytes and a stride of 64.
    const int64_t stride = DivideRoundingUp(rowBytes, m_dwAlignment) * m_dwAlignment;
    // The stride is checked first, so that the product cannot overflow 64 bits.
    if (stride > INT_MAX || std::abs(stride * height) > INT_MAX) return E_FAIL;
    return static_cast<int>(stride * height);
}

BYTE* GetPlanePointer(const CDSFVPFrame* frame, PlaneId id) { return SelectPlane(frame, id).pData; }
int GetPlaneStride(const CDSFVPFrame* frame, PlaneId id) { return SelectPlane(frame, id).nStride; }
int GetPlaneWidth(const CDSFVPFrame* frame, PlaneId id) { return SelectPlane(frame, id).nWidth; }
int GetPlaneHeight(const CDSFVPFrame* frame, PlaneId id) { return SelectPlane(frame, id).nHeight; }

SIZE GetAbsolutePackedSize(const CDSFVPFrame* frame) {
    return {Magnitude(GetPlaneWidth(frame, kPlanePacked)), Magnitude(GetPlaneHeight(frame, kPlanePacked))};
}
