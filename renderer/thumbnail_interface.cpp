// What an application sets for the capture, and how it reads the result.
#include <algorithm>

#include "framework/optional_out.h"
#include "renderer/filter.h"

namespace {

constexpr unsigned kLowestMinBrightness = 16;
constexpr unsigned kHighestMinBrightness = 240;

template <class Value>
HRESULT ReadSwitch(CCritSec& filterLock, const std::atomic<Value>& setting, Value* out) {
    if (!out) return E_POINTER;
    CAutoLock lock(&filterLock);
    *out = setting;
    return S_OK;
}

template <class Value>
HRESULT WriteSwitch(CCritSec& filterLock, std::atomic<Value>& setting, Value value) {
    CAutoLock lock(&filterLock);
    setting = value;
    return S_OK;
}

}  // namespace

// Parameters and read-out take the receive lock, so they never meet a capture half done.

STDMETHODIMP CUxTRndFilter::SetThumbnailParameters(REFERENCE_TIME captureTime, int width, int maxHeight, int extra) {
    CAutoLock lock(&m_csReceive);
    m_rtCaptureTime = captureTime;
    m_nThumbnailWidth = width;
    m_nThumbnailMaxHeight = maxHeight;
    m_nThumbnailParam4 = extra;
    m_nThumbnailMode = kModeCapture;
    m_Thumbnail.Reset();
    ResetMediaTime();
    DisarmThumbnail();
    return S_OK;
}

STDMETHODIMP CUxTRndFilter::GetThumbnailParameters(REFERENCE_TIME* captureTime, int* width, int* maxHeight,
                                                   int* extra) {
    CAutoLock lock(&m_csReceive);
    SetIfGiven(captureTime, m_rtCaptureTime);
    SetIfGiven(width, m_nThumbnailWidth);
    SetIfGiven(maxHeight, m_nThumbnailMaxHeight);
    SetIfGiven(extra, m_nThumbnailParam4);
    return S_OK;
}

STDMETHODIMP CUxTRndFilter::GetThumbnailInfo(REFERENCE_TIME* time, int* width, int* height, int* bitCount,
                                             DWORD* byteSize, int* stride) {
    CAutoLock lock(&m_csReceive);
    if (!m_Thumbnail.Exists()) return E_ACCESSDENIED;
    SetIfGiven(time, m_Thumbnail.m_rtTime);
    SetIfGiven(width, m_Thumbnail.m_nWidth);
    SetIfGiven(height, m_Thumbnail.m_nHeight);
    SetIfGiven(bitCount, m_Thumbnail.m_nBitCount);
    SetIfGiven(byteSize, m_Thumbnail.m_Buffer.m_cbUsed);
    SetIfGiven(stride, m_Thumbnail.m_nStride);
    return S_OK;
}

STDMETHODIMP CUxTRndFilter::GetThumbnail(BYTE* buffer, long bufferSize, long* copied) {
    CAutoLock lock(&m_csReceive);
    if (!m_Thumbnail.Exists()) return E_ACCESSDENIED;
    if (!buffer) return E_POINTER;
    const long size = m_Thumbnail.m_Buffer.m_cbUsed;
    if (bufferSize < size) return E_OUTOFMEMORY;
    imaging::CopyBytes(m_Thumbnail.m_Buffer.GetData(), buffer, size);  // does nothing for an empty image
    SetIfGiven(copied, size);
    return S_OK;
}

STDMETHODIMP CUxTRndFilter::SetSkipBrightnessCheck(BOOL skip) {
    return WriteSwitch(m_csFilter, m_bSkipBrightnessCheck, skip);
}

STDMETHODIMP CUxTRndFilter::GetSkipBrightnessCheck(BOOL* skip) {
    return ReadSwitch(m_csFilter, m_bSkipBrightnessCheck, skip);
}

STDMETHODIMP CUxTRndFilter::SetMinimumBrightness(unsigned brightness) {
    return WriteSwitch(m_csFilter, m_nMinBrightness,
                       std::clamp(brightness, kLowestMinBrightness, kHighestMinBrightness));
}

STDMETHODIMP CUxTRndFilter::GetMinimumBrightness(unsigned* brightness) {
    return ReadSwitch(m_csFilter, m_nMinBrightness, brightness);
}

STDMETHODIMP CUxTRndFilter::SetThumbnailMode(int mode) { return WriteSwitch(m_csFilter, m_nThumbnailMode, mode); }
STDMETHODIMP CUxTRndFilter::GetThumbnailMode(int* mode) { return ReadSwitch(m_csFilter, m_nThumbnailMode, mode); }

void CUxTRndFilter::ArmThumbnail() {
    m_bThumbnailArmed = m_nThumbnailMode == kModeCapture;
    m_nCapturedStream.reset();
}

void CUxTRndFilter::DisarmThumbnail() {
    m_bThumbnailArmed = false;
    m_nCapturedStream.reset();
}

HRESULT CUxTRndFilter::ResetThumbnail() {
    m_Thumbnail.Reset();
    return S_OK;
}
