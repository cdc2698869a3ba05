#pragma once

#include <array>
#include <cstdint>

#include "video/color_space.h"

#pragma pack(push, 1)

// -1 means not set.
struct FrameGeometry {
    int nReserved1 = -1;
    int nWidth = -1;
    int nReserved2 = -1;
    int nReserved3 = -1;
    int nHeight = -1;
    int nReserved4 = -1;
};

// Not a RECT, which may not lie at an odd address.
struct ActiveRect {
    LONG left, top, right, bottom;
};

// A colour space with a size. The members called reserved are read by nothing. Packing would drop the alignment
// that the base class needs, so it is stated again.
class alignas(CDSFVPColorSpace) CDSFVPFrameInfo : public CDSFVPColorSpace {
public:
    static constexpr DWORD kFlagOrientation = 0x1;  // the row order; only ever compared between two frames

    virtual int GetWidth() const { return m_Geometry.nWidth; }
    virtual int GetHeight() const { return m_Geometry.nHeight; }

    // In bytes, with each row rounded up to the alignment; it has the sign of the height. E_FAIL if the key is unknown,
    // the width is negative or not set, or the result does not fit.
    virtual int GetFrameSize() const;

    void GetRect(RECT& rect) const { rect = {m_rcActive.left, m_rcActive.top, m_rcActive.right, m_rcActive.bottom}; }

    DWORD m_dwAlignment = 64;  // never 0
    DWORD m_dwReserved1 = 0;
    DWORD m_dwReserved2 = 2;
    DWORD m_dwFlags = 0;
    DWORD m_dwReserved3 = 0, m_dwReserved4 = 0, m_dwReserved5 = 0, m_dwReserved6 = 0;
    DWORD m_dwReserved7 = 1;
    FrameGeometry m_Geometry;
    ActiveRect m_rcActive = {};  // right and bottom limit what the HSI4 and I420 converters convert
};

#pragma pack(pop)

// Names a component, not a position in memory. Any other value selects no plane.
enum PlaneId : uint16_t {
    kPlanePacked = 0,
    kPlaneY = 1,
    kPlaneCb = 2,
    kPlaneCr = 4,
    kPlaneFifth = 8,

    kPlaneLightness = kPlaneY,
    kPlaneHue = kPlaneCb,
    kPlaneSaturation = kPlaneCr,
};

struct FramePlane {
    BYTE* pData = nullptr;
    int nStride = 0;
    int nWidth = 0;
    int nHeight = 0;
};

// A description with pixels. Whoever makes the frame fills in the planes and keeps their memory alive.
class CDSFVPFrame : public CDSFVPFrameInfo {
public:
    std::array<FramePlane, 5> m_Planes;  // in the order of their ids
};

// NULL or E_FAIL if the id selects no plane.
BYTE* GetPlanePointer(const CDSFVPFrame* frame, PlaneId id);
int GetPlaneStride(const CDSFVPFrame* frame, PlaneId id);
int GetPlaneWidth(const CDSFVPFrame* frame, PlaneId id);
int GetPlaneHeight(const CDSFVPFrame* frame, PlaneId id);

// For a plane that is present.
inline BYTE* GetPlaneRow(const CDSFVPFrame* frame, PlaneId id, int row) {
    return GetPlanePointer(frame, id) + ptrdiff_t{GetPlaneStride(frame, id)} * row;
}

// The packed plane's width and height without their signs.
SIZE GetAbsolutePackedSize(const CDSFVPFrame* frame);
