/*
 * Builds a media type around a format block of the wanted length. BlockOf fills in the header, a
 * guarded buffer holds its bytes, and pbFormat points into that buffer, which lives as long as any
 * copy of the TestMediaType.
 */
#include "tests/support/test_media_type.h"

namespace {

template <class Header>
Bytes BlockOf(Header header, const VideoFormat& format) {
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = format.width;
    header.bmiHeader.biHeight = format.height;
    const auto* bytes = reinterpret_cast<const BYTE*>(&header);
    // A given blockSize must not exceed the header, since the bytes are read straight from it.
    return {bytes, bytes + format.blockSize.value_or(sizeof(header))};
}

}  // namespace

TestMediaType::TestMediaType(const VideoFormat& format) : AM_MEDIA_TYPE{} {
    VIDEOINFOHEADER2 withAspect = {};
    withAspect.dwPictAspectRatioX = format.aspectX;
    withAspect.dwPictAspectRatioY = format.aspectY;
    withAspect.dwInterlaceFlags = format.interlaceFlags;
    // An MPEG-2 format block begins with a VIDEOINFOHEADER2, so both types can share this header.
    const bool hasAspect = format.formatType == FORMAT_VideoInfo2 || format.formatType == FORMAT_MPEG2Video;
    m_block =
        std::make_shared<GuardedBuffer>(hasAspect ? BlockOf(withAspect, format) : BlockOf(VIDEOINFOHEADER{}, format));

    majortype = format.majorType;
    subtype = format.subtype;
    formattype = format.formatType;
    cbFormat = m_block->size();
    pbFormat = cbFormat ? m_block->data() : nullptr;
}
