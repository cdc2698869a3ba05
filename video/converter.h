#pragma once

#include "video/frame.h"

// Runs once the frames have passed the checks and all their planes are known to be present.
using PixelMover = HRESULT (*)(const CDSFVPFrame* source, CDSFVPFrame* target);

// What else sets one converter apart from the others.
struct ConverterTraits {
    DWORD source;
    DWORD target;
    bool checksKeys = true;
    bool checksOrientation = false;
    bool stepNeedsFrames = false;
    HRESULT stepResult = S_FALSE;
};

#pragma pack(push, 1)

// Converts frames of one colour space into another. It keeps no state, so any number of threads may share it.
class CDSFVPBaseColorSpaceConverter {
public:
    virtual ~CDSFVPBaseColorSpaceConverter() = default;

    // The target's planes must be large enough: most converters do not look at their size. Nothing is written on
    // E_POINTER (a frame or plane is missing) or E_INVALIDARG (key or orientation). E_FAIL if an imaging primitive
    // objects; after an odd size, the even part has been converted.
    virtual HRESULT Convert(const CDSFVPFrame* source, CDSFVPFrame* target) const = 0;

    // The step that a converter chain runs. It moves no pixels: at most it checks that the frames are there.
    virtual HRESULT ConvertStep(const CDSFVPFrame* source, CDSFVPFrame* target, int option) const = 0;

    DWORD SourceKey() const { return m_dwSourceKey; }
    DWORD TargetKey() const { return m_dwTargetKey; }

protected:
    CDSFVPBaseColorSpaceConverter(DWORD sourceKey, DWORD targetKey)
        : m_dwSourceKey(sourceKey), m_dwTargetKey(targetKey) {}

    HRESULT CheckFrames(const ConverterTraits& traits, const CDSFVPFrame* source, const CDSFVPFrame* target) const;

    const DWORD m_dwSourceKey;
    const DWORD m_dwTargetKey;

    // Reserved: nothing reads these.
    int m_nParam1 = 4;
    int m_nParam2 = 4;
    int m_nParam3 = 0;
    bool m_bFlag = false;
};

#pragma pack(pop)

// Implements the two operations from a converter's traits, and adds no member.
template <PixelMover kMovePixels, ConverterTraits kTraits>
class CConverterWith : public CDSFVPBaseColorSpaceConverter {
public:
    CConverterWith() : CDSFVPBaseColorSpaceConverter(kTraits.source, kTraits.target) {}

    HRESULT Convert(const CDSFVPFrame* source, CDSFVPFrame* target) const final {
        const HRESULT hr = CheckFrames(kTraits, source, target);
        return FAILED(hr) ? hr : kMovePixels(source, target);
    }

    HRESULT ConvertStep(const CDSFVPFrame* source, CDSFVPFrame* target, int /*option*/) const final {
        return kTraits.stepNeedsFrames && (!source || !target) ? E_POINTER : kTraits.stepResult;
    }
};
