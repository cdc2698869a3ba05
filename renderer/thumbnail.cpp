#include "renderer/thumbnail.h"

#include <climits>

namespace {

// The BT.601 weights in fixed point. They add up to exactly one, so a grey keeps its level and no luma exceeds 255.
constexpr int kWeightBits = 28;
constexpr uint64_t kRedWeight = 80262201;
constexpr uint64_t kGreenWeight = 157571613;
constexpr uint64_t kBlueWeight = 30601642;
static_assert(kRedWeight + kGreenWeight + kBlueWeight == 1 << kWeightBits);

uint64_t Luma(const BYTE* pixel) {
    return (kBlueWeight * pixel[0] + kGreenWeight * pixel[1] + kRedWeight * pixel[2]) >> kWeightBits;
}

}  // namespace

void CTRndThumbnail::Reset() {
    m_Buffer.Free();
    m_rtTime = kNoTime;
    m_nWidth = m_nHeight = m_nBitCount = m_nStride = 0;
}

HRESULT CTRndThumbnail::ScaleFrom(const BYTE* frame, imaging::Size frameSize, imaging::Size size) {
    const int stride = size.width * kPixelBytes;
    if (const HRESULT hr = m_Buffer.Allocate(stride * size.height); FAILED(hr)) return hr;
    if (const HRESULT hr = m_Buffer.SetUsedSize(stride * size.height); FAILED(hr)) return hr;
    m_nWidth = size.width;
    m_nHeight = size.height;
    m_nBitCount = kPixelBytes * CHAR_BIT;
    m_nStride = stride;

    const imaging::Rect wholeFrame = {0, 0, frameSize.width, frameSize.height};
    const double xFactor = static_cast<double>(size.width) / frameSize.width;
    const double yFactor = static_cast<double>(size.height) / frameSize.height;
    const imaging::Status status =
        imaging::ResizeBGRA32(frame, frameSize, frameSize.width * kPixelBytes, wholeFrame, m_Buffer.GetData(), stride,
                              size, xFactor, yFactor, imaging::kBilinear);
    return status < 0 ? E_INVALIDARG : S_OK;
}

HRESULT CTRndThumbnail::FlipRows() {
    CDSFSimpleBuffer spare;
    if (const HRESULT hr = spare.Allocate(m_nStride); FAILED(hr)) return hr;
    for (int upper = 0, lower = m_nHeight - 1; upper < lower; ++upper, --lower) {
        imaging::CopyBytes(Row(upper), spare.GetData(), m_nStride);
        imaging::CopyBytes(Row(lower), Row(upper), m_nStride);
        imaging::CopyBytes(spare.GetData(), Row(lower), m_nStride);
    }
    return S_OK;
}

HRESULT CTRndThumbnail::GetMeanLuma(unsigned* mean) const {
    if (!mean) return E_POINTER;
    if (m_Buffer.m_cbCapacity == 0) return E_ACCESSDENIED;
    *mean = 0;
    if (m_nBitCount != 24 && m_nBitCount != 32) return E_INVALIDARG;

    const int pixelBytes = m_nBitCount / CHAR_BIT;
    uint64_t sum = 0;
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) sum += Luma(Row(y) + x * pixelBytes);
    }
    *mean = static_cast<unsigned>(static_cast<double>(sum) / (m_nHeight * m_nWidth));
    return S_OK;
}
