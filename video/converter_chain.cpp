/*
 * Holds one converter of each kind and picks one or two of them to lead from a source key to a
 * target key. SetColorSpaces stores the route that FindRoute returns, while the two support
 * queries use FindRoute without storing anything. The frames arrive separately through SetFrames;
 * no pixels are moved here.
 */
#include "video/converter_chain.h"

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "baseclasses/hresult.h"
#include "video/converters.h"

namespace {

template <class... Converters>
ConverterList OneOfEach() {
    ConverterList list;
    list.reserve(sizeof...(Converters));
    (list.push_back(std::make_unique<Converters>()), ...);
    return list;
}

// The order matters: FindRoute takes the first intermediate that works.
ConverterList AllConverters() {
    return OneOfEach<CConvetRGB24toYUY2, CConvetRGB32toYUY2, CConvetYUY2toRGB32, CConvetYUY2toRGB24,
                     CConvetRGB24toRGB32, CConvetRGB32toRGB24, CConvetYV12toYUY2, CConvetYUY2toYV12, CConvetRGB32toHSI,
                     CConvetHSItoRGB32, CConvetYV12toRGB32, CConvetRGB32toYV12, CConvetYV12toRGB24, CConvetRGB24toYV12,
                     CConvetI420toRGB32, CConvetI420toRGB24>();
}

CDSFVPFrameInfo DescriptionOf(const CDSFVPFrameInfo* frame) { return frame ? *frame : CDSFVPFrameInfo(); }

}  // namespace

void ClearConverterList(ConverterList& list) {
    // vector::clear promises no order of destruction, so the loop sets it.
    for (auto& converter : list) converter.reset();
    list.clear();
}

void DeleteConverterList(ConverterList& list) {
    ClearConverterList(list);
    // clear() keeps the capacity; the temporary takes the storage over and frees it at the end of
    // the statement.
    ConverterList().swap(list);
}

// The pointer is nulled as it is handed over, so a second call passes nullptr, which _aligned_free
// ignores.
void FreeAlignedPointer(void** place) { _aligned_free(std::exchange(*place, nullptr)); }

CDSFVPBaseColorSpacesConverter::CDSFVPBaseColorSpacesConverter(int mode)
    : m_nMode(mode), m_Converters(AllConverters()) {}

CDSFVPBaseColorSpacesConverter::~CDSFVPBaseColorSpacesConverter() {
    m_pSourceFrame.reset();
    m_pTargetFrame.reset();
    m_pIntermediateFrame.reset();
    FreeAlignedPointer(&m_pAlignedBuffer);
    DeleteConverterList(m_Converters);
}

bool CDSFVPBaseColorSpacesConverter::IsInputSubtypeSupported(DWORD key) const {
    // toTarget is set in direct and two-step routes alike, so it alone tells whether there is a
    // way.
    if (m_TargetKey.bValid) return FindRoute(key, m_TargetKey.dwSubtypeKey).toTarget;
    return std::ranges::any_of(m_Converters, [key](const auto& converter) { return converter->SourceKey() == key; });
}

bool CDSFVPBaseColorSpacesConverter::IsOutputSubtypeSupported(DWORD key) const {
    if (m_SourceKey.bValid) return FindRoute(m_SourceKey.dwSubtypeKey, key).toTarget;
    return std::ranges::any_of(m_Converters, [key](const auto& converter) { return converter->TargetKey() == key; });
}

void CDSFVPBaseColorSpacesConverter::SetColorSpaces(ColorSpaceKey source, ColorSpaceKey target) {
    CAutoLock lock(&m_csLock);
    // If either key is not valid the route is empty, which clears the converters chosen earlier.
    const Route route = source.bValid && target.bValid ? FindRoute(source.dwSubtypeKey, target.dwSubtypeKey) : Route{};
    m_SourceKey = source;
    m_TargetKey = target;
    m_pFirstConverter = route.toTarget;
    m_pSecondConverter = route.toIntermediate;
}

HRESULT CDSFVPBaseColorSpacesConverter::SetFrames(std::unique_ptr<CDSFVPFrame> source,
                                                  std::unique_ptr<CDSFVPFrame> intermediate,
                                                  std::unique_ptr<CDSFVPFrame> target) {
    CAutoLock lock(&m_csLock);
    return CatchOutOfMemory([&] {
        // Copying a description can throw, because it holds strings, while moving the frames
        // cannot. With the copies first, running out of memory leaves the frames held so far in
        // place.
        m_SourceInfo = DescriptionOf(source.get());
        m_TargetInfo = DescriptionOf(target.get());
        m_pSourceFrame = std::move(source);
        m_pIntermediateFrame = std::move(intermediate);
        m_pTargetFrame = std::move(target);
    });
}

const CDSFVPBaseColorSpaceConverter* CDSFVPBaseColorSpacesConverter::FindConverter(DWORD sourceKey,
                                                                                   DWORD targetKey) const {
    for (const auto& converter : m_Converters) {
        if (converter->SourceKey() == sourceKey && converter->TargetKey() == targetKey) return converter.get();
    }
    return nullptr;
}

// Equal keys get no shortcut: RGB24 to RGB24 runs through YUY2, or has no route in
// kModeDirectOnly.
auto CDSFVPBaseColorSpacesConverter::FindRoute(DWORD sourceKey, DWORD targetKey) const -> Route {
    if (const auto* direct = FindConverter(sourceKey, targetKey)) return {direct};
    if (m_nMode == kModeDirectOnly) return {};
    // I420 to YUY2 goes through RGB32, because that converter is listed before the one to RGB24.
    // In SetColorSpaces, m_pFirstConverter then becomes RGB32 to YUY2 and m_pSecondConverter I420
    // to RGB32.
    for (const auto& toIntermediate : m_Converters) {
        if (toIntermediate->SourceKey() != sourceKey) continue;
        if (const auto* toTarget = FindConverter(toIntermediate->TargetKey(), targetKey)) {
            return {toTarget, toIntermediate.get()};
        }
    }
    return {};
}
