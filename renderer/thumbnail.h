#pragma once

#include <dshow.h>

#include <limits>

#include "framework/simple_buffer.h"
#include "imaging/imaging.h"

// The captured frame: its time and, for RGB32, a bottom-up image without gaps between the rows.
struct CTRndThumbnail {
    static constexpr REFERENCE_TIME kNoTime = std::numeric_limits<REFERENCE_TIME>::min();
    static constexpr int kPixelBytes = 4;

    // Only the time says that there is a thumbnail, and it is set last.
    bool Exists() const { return m_rtTime != kNoTime; }

    void Reset();

    // Makes the image from a frame without gaps between its rows. Both sizes must be positive and fit an int in bytes.
    HRESULT ScaleFrom(const BYTE* frame, imaging::Size frameSize, imaging::Size size);
    HRESULT FlipRows();

    // 0 to 255. E_ACCESSDENIED without an image.
    HRESULT GetMeanLuma(unsigned* mean) const;

    CDSFSimpleBuffer m_Buffer;
    REFERENCE_TIME m_rtTime = kNoTime;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitCount = 0;
    int m_nStride = 0;

private:
    BYTE* Row(int y) const { return m_Buffer.GetData() + y * m_nStride; }
};
