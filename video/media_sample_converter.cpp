#include "video/media_sample_converter.h"

#include <cstddef>
#include <cstring>

#include "video/video_media_type.h"

namespace {

HRESULT CheckProgressiveVideo(const AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    if (!IsVideoMediaType(*type)) return VFW_E_TYPE_NOT_ACCEPTED;
    if (type->formattype == FORMAT_VideoInfo) return S_OK;
    if (type->formattype == FORMAT_MPEGVideo) return type->pbFormat ? S_OK : E_POINTER;
    if (type->formattype != FORMAT_VideoInfo2 && type->formattype != FORMAT_MPEG2Video) return VFW_E_TYPE_NOT_ACCEPTED;
    if (!type->pbFormat) return E_POINTER;

    // Both blocks begin with a VIDEOINFOHEADER2, of which only this field has to be there.
    constexpr size_t kOffset = offsetof(VIDEOINFOHEADER2, dwInterlaceFlags);
    DWORD interlaceFlags = 0;
    if (type->cbFormat < kOffset + sizeof(interlaceFlags)) return VFW_E_TYPE_NOT_ACCEPTED;
    std::memcpy(&interlaceFlags, type->pbFormat + kOffset, sizeof(interlaceFlags));
    return interlaceFlags & AMINTERLACE_IsInterlaced ? VFW_E_TYPE_NOT_ACCEPTED : S_OK;
}

}  // namespace

CDSFVPColorSpacesConverterMSampleToVideo::~CDSFVPColorSpacesConverterMSampleToVideo() {
    m_pHeldObject.reset();
    FreeAlignedPointer(&m_pSampleBuffer);
}

HRESULT CDSFVPColorSpacesConverterMSampleToVideo::CheckInputMediaType(const AM_MEDIA_TYPE* type) const {
    if (const HRESULT hr = CheckProgressiveVideo(type); FAILED(hr)) return hr;
    return IsInputSubtypeSupported(type->subtype.Data1) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDSFVPColorSpacesConverterMSampleToVideo::CheckOutputMediaType(const AM_MEDIA_TYPE* type) const {
    if (const HRESULT hr = CheckProgressiveVideo(type); FAILED(hr)) return hr;
    return IsOutputSubtypeSupported(type->subtype.Data1) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDSFVPColorSpacesConverterMSampleToVideo::ConvertSample() {
    if (m_SourceKey == m_TargetKey) {
        m_pIntermediateFrame.reset();
        m_pTargetFrame.reset();
        return S_OK;
    }
    if (!m_pFirstConverter) return E_POINTER;

    const CDSFVPFrame* input = m_pSourceFrame.get();
    if (m_pSecondConverter) {
        const HRESULT hr = m_pSecondConverter->ConvertStep(input, m_pIntermediateFrame.get(), m_nStepParam);
        if (FAILED(hr)) return hr;
        input = m_pIntermediateFrame.get();
    }
    const HRESULT hr = m_pFirstConverter->ConvertStep(input, m_pTargetFrame.get(), m_nStepParam);
    return FAILED(hr) ? hr : S_OK;
}

void CDSFVPColorSpacesConverterMSampleToVideo::ResetConversion() {
    CAutoLock lock(&m_csLock);
    m_SourceKey = {};
    m_TargetKey = {};
    m_pIntermediateFrame.reset();
}

CDSFVPFrameInfo* CDSFVPColorSpacesConverterMSampleToVideo::GetInputFrameInfo() {
    CAutoLock lock(&m_csLock);
    return &m_SourceInfo;
}

CDSFVPFrameInfo* CDSFVPColorSpacesConverterMSampleToVideo::GetOutputFrameInfo() {
    CAutoLock lock(&m_csLock);
    return m_SourceKey == m_TargetKey ? &m_SourceInfo : &m_TargetInfo;
}
