// Decides, sample by sample, which frame becomes the thumbnail.
#include <cmath>

#include "renderer/filter.h"
#include "renderer/input_pin.h"
#include "renderer/thumbnail_size.h"

namespace {

constexpr long kMinPayloadBytes = 4;

// Frames of these formats end the capture with a time and no image.
bool IsTimeOnlySubtype(REFGUID subtype) {
    return subtype == MEDIASUBTYPE_RGB24 || subtype == MEDIASUBTYPE_YV12 || subtype == MEDIASUBTYPE_YUY2;
}

bool CanCapture(const AM_MEDIA_TYPE& type) {
    return IsVideoMediaType(type) && (type.subtype == MEDIASUBTYPE_RGB32 || IsTimeOnlySubtype(type.subtype));
}

}  // namespace

// S_OK to keep waiting, S_FALSE when the capture is done. It stays armed, for the stream that follows a flush.
HRESULT CUxTRndFilter::ProcessThumbnailSample(IMediaSample* sample) {
    if (!sample) return E_POINTER;
    if (m_nThumbnailMode == kModeDump || !m_bThumbnailArmed) return S_OK;
    const unsigned stream = m_nStream;  // read first: a flush may end while this sample is being scaled

    REFERENCE_TIME start = CTRndThumbnail::kNoTime;
    REFERENCE_TIME stop = CTRndThumbnail::kNoTime;
    if (const HRESULT hr = sample->GetTime(&start, &stop); FAILED(hr)) return hr;
    if (start == CTRndThumbnail::kNoTime) start = m_rtCaptureTime;
    if (start < m_rtCaptureTime) return S_OK;

    CUXMediaType type;
    if (const HRESULT hr = m_pInputPin->ConnectionMediaType(&type); FAILED(hr)) return hr;
    if (!CanCapture(type)) return VFW_E_INVALIDMEDIATYPE;

    BYTE* data = nullptr;
    if (const HRESULT hr = sample->GetPointer(&data); FAILED(hr)) return hr;
    if (const HRESULT hr = BuildThumbnail(type, data, sample->GetActualDataLength()); FAILED(hr)) return hr;
    m_Thumbnail.m_rtTime = start;
    if (IsThumbnailTooDark()) return S_OK;
    m_nCapturedStream = stream;
    return S_FALSE;
}

HRESULT CUxTRndFilter::BuildThumbnail(const CUXMediaType& type, const BYTE* data, long length) {
    if (!data) return E_POINTER;
    if (length < kMinPayloadBytes) return E_INVALIDARG;
    m_Thumbnail.Reset();

    // Without aspect fields the height of a top-down frame shows through here, and such a frame is refused.
    const BITMAPINFOHEADER* bitmap = GetBitmapInfoHeader(type);
    const imaging::Size aspect = {GetPictureWidth(type), GetPictureHeight(type)};
    if (!bitmap || aspect.width < 0 || aspect.height < 0) return E_INVALIDARG;
    if (type.subtype != MEDIASUBTYPE_RGB32) return IsTimeOnlySubtype(type.subtype) ? S_OK : E_INVALIDARG;

    const auto frameSize = ToImageSize(std::fabs(bitmap->biWidth), std::fabs(bitmap->biHeight));
    if (!frameSize || length < frameSize->width * CTRndThumbnail::kPixelBytes * frameSize->height) return E_INVALIDARG;
    const auto size = FitThumbnail(*frameSize, aspect, {m_nThumbnailWidth, m_nThumbnailMaxHeight});
    if (!size) return E_INVALIDARG;

    if (const HRESULT hr = m_Thumbnail.ScaleFrom(data, *frameSize, *size); FAILED(hr)) return hr;
    return bitmap->biHeight > 0 ? S_OK : m_Thumbnail.FlipRows();
}

// A thumbnail without an image cannot be measured, and passes.
bool CUxTRndFilter::IsThumbnailTooDark() const {
    unsigned mean = 0;
    return !m_bSkipBrightnessCheck && SUCCEEDED(m_Thumbnail.GetMeanLuma(&mean)) && mean < m_nMinBrightness;
}
