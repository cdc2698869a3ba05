#pragma once

#include <dshow.h>

#include <memory>
#include <vector>

#include "baseclasses/crit_sec.h"
#include "video/converter.h"

#pragma pack(push, 1)
struct ColorSpaceKey {
    DWORD dwSubtypeKey = 0;
    BYTE bValid = 0;    // 0: no colour space is set
    DWORD dwExtra = 0;  // only takes part in comparisons

    bool operator==(const ColorSpaceKey&) const = default;
};
#pragma pack(pop)

using ConverterList = std::vector<std::unique_ptr<CDSFVPBaseColorSpaceConverter>>;

// Deletes the converters from first to last.
void ClearConverterList(ConverterList& list);
// The same, and releases the list's storage.
void DeleteConverterList(ConverterList& list);

// Releases the block from _aligned_malloc that is held there, if any.
void FreeAlignedPointer(void** place);

// Finds the way from one colour space to another through one or two of the sixteen converters.
//
// The methods that say so take the object's lock. The caller keeps all others from overlapping with those that change
// the keys or the frames.
class CDSFVPBaseColorSpacesConverter {
public:
    // Any other mode also admits two converters in a row.
    static constexpr int kModeDirectOnly = 1;
    static constexpr int kModeTwoSteps = 2;

    virtual HRESULT CheckOutputMediaType(const AM_MEDIA_TYPE* type) const = 0;
    virtual HRESULT ConvertSample() = 0;
    virtual ~CDSFVPBaseColorSpacesConverter();

    // Whether a source of this key can reach the target; with no target set, whether it can reach anything.
    bool IsInputSubtypeSupported(DWORD key) const;
    // Whether the source can reach this key; with no source set, whether anything can.
    bool IsOutputSubtypeSupported(DWORD key) const;

    // Sets the keys and chooses the converters between them, or none if there is no way. Takes the lock.
    void SetColorSpaces(ColorSpaceKey source, ColorSpaceKey target);

    // Takes over the frames, any of which may be missing, and copies the descriptions of source and target. Takes the
    // lock. S_OK or E_OUTOFMEMORY.
    HRESULT SetFrames(std::unique_ptr<CDSFVPFrame> source, std::unique_ptr<CDSFVPFrame> intermediate,
                      std::unique_ptr<CDSFVPFrame> target);

protected:
    // Throws when memory runs out.
    explicit CDSFVPBaseColorSpacesConverter(int mode);

    const int m_nMode;
    ColorSpaceKey m_SourceKey;
    CDSFVPFrameInfo m_SourceInfo;
    ColorSpaceKey m_TargetKey;
    CDSFVPFrameInfo m_TargetInfo;
    ConverterList m_Converters;

    // Counted from the target: the first converter writes the target frame, and the second, if any, runs before it.
    const CDSFVPBaseColorSpaceConverter* m_pFirstConverter = nullptr;
    const CDSFVPBaseColorSpaceConverter* m_pSecondConverter = nullptr;

    std::unique_ptr<CDSFVPFrame> m_pSourceFrame;
    std::unique_ptr<CDSFVPFrame> m_pIntermediateFrame;
    std::unique_ptr<CDSFVPFrame> m_pTargetFrame;
    void* m_pAlignedBuffer = nullptr;  // reserved: only ever released
    bool m_bConversionFlag = false;
    int m_nStepParam = 0;
    CCritSec m_csLock;

private:
    struct Route {
        const CDSFVPBaseColorSpaceConverter* toTarget = nullptr;
        const CDSFVPBaseColorSpaceConverter* toIntermediate = nullptr;
    };

    const CDSFVPBaseColorSpaceConverter* FindConverter(DWORD sourceKey, DWORD targetKey) const;
    Route FindRoute(DWORD sourceKey, DWORD targetKey) const;
};
