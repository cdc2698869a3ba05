/*
 * Decides whether a pair of frames may be converted, before a pixel mover runs. CheckFrames goes
 * from missing frames through the checks that the traits ask for to the planes, and the first
 * failure decides the result.
 */
#include "video/converter.h"

namespace {

// A key that is not packed is taken to need all three planes, HSI4 included.
bool HasPlanesFor(DWORD key, const CDSFVPFrame* frame) {
    const bool isPacked = key == kKeyRGB24 || key == kKeyRGB32 || key == kKeyYUY2;
    if (isPacked) return GetPlanePointer(frame, kPlanePacked);
    return GetPlanePointer(frame, kPlaneY) && GetPlanePointer(frame, kPlaneCb) && GetPlanePointer(frame, kPlaneCr);
}

}  // namespace

HRESULT CDSFVPBaseColorSpaceConverter::CheckFrames(const ConverterTraits& traits, const CDSFVPFrame* source,
                                                   const CDSFVPFrame* target) const {
    if (!source || !target) return E_POINTER;
    const bool keysMatch = source->m_dwSubtypeKey == m_dwSourceKey && target->m_dwSubtypeKey == m_dwTargetKey;
    if (traits.checksKeys && !keysMatch) return E_INVALIDARG;
    const bool isFlipped = (source->m_dwFlags ^ target->m_dwFlags) & CDSFVPFrameInfo::kFlagOrientation;
    if (traits.checksOrientation && isFlipped) return E_INVALIDARG;
    // Goes by the converter's keys, not the frames', so the mover finds its planes even when
    // checksKeys is false.
    return HasPlanesFor(m_dwSourceKey, source) && HasPlanesFor(m_dwTargetKey, target) ? S_OK : E_POINTER;
}
