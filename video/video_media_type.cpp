#include "video/video_media_type.h"

#include <cstddef>

namespace {

// Each MPEG block begins with one of the two plain headers.
static_assert(offsetof(MPEG1VIDEOINFO, hdr) == 0 && offsetof(MPEG2VIDEOINFO, hdr) == 0);

template <class Header>
const Header* HeaderIf(bool isOfThatFormat, const AM_MEDIA_TYPE& type) {
    constexpr size_t kSize = offsetof(Header, bmiHeader) + sizeof(BITMAPINFOHEADER);
    return isOfThatFormat && type.cbFormat >= kSize ? reinterpret_cast<const Header*>(type.pbFormat) : nullptr;
}

const VIDEOINFOHEADER* HeaderWithoutAspect(const AM_MEDIA_TYPE& type) {
    const bool isVideoInfo = IsVideoMediaType(type) && type.formattype == FORMAT_VideoInfo;
    return HeaderIf<VIDEOINFOHEADER>(isVideoInfo || type.formattype == FORMAT_MPEGVideo, type);
}

const VIDEOINFOHEADER2* HeaderWithAspect(const AM_MEDIA_TYPE& type) {
    const MPEG2VIDEOINFO* mpeg = GetMpeg2VideoInfo(type);
    return mpeg ? &mpeg->hdr : GetVideoInfoHeader2(type);
}

int PictureExtent(const AM_MEDIA_TYPE& type, DWORD VIDEOINFOHEADER2::*aspect, LONG BITMAPINFOHEADER::*pixels) {
    const VIDEOINFOHEADER2* header = HeaderWithAspect(type);
    if (header && header->*aspect != 0) return static_cast<int>(header->*aspect);
    const BITMAPINFOHEADER* bitmap = GetBitmapInfoHeader(type);
    return bitmap ? bitmap->*pixels : -1;
}

}  // namespace

bool IsVideoMediaType(const AM_MEDIA_TYPE& type) { return type.majortype == MEDIATYPE_Video; }

const VIDEOINFOHEADER2* GetVideoInfoHeader2(const AM_MEDIA_TYPE& type) {
    return HeaderIf<VIDEOINFOHEADER2>(IsVideoMediaType(type) && type.formattype == FORMAT_VideoInfo2, type);
}

const MPEG2VIDEOINFO* GetMpeg2VideoInfo(const AM_MEDIA_TYPE& type) {
    return reinterpret_cast<const MPEG2VIDEOINFO*>(
        HeaderIf<VIDEOINFOHEADER2>(type.formattype == FORMAT_MPEG2Video, type));
}

const BITMAPINFOHEADER* GetBitmapInfoHeader(const AM_MEDIA_TYPE& type) {
    if (const VIDEOINFOHEADER* header = HeaderWithoutAspect(type)) return &header->bmiHeader;
    if (const VIDEOINFOHEADER2* header = HeaderWithAspect(type)) return &header->bmiHeader;
    return nullptr;
}

int GetPictureWidth(const AM_MEDIA_TYPE& type) {
    return PictureExtent(type, &VIDEOINFOHEADER2::dwPictAspectRatioX, &BITMAPINFOHEADER::biWidth);
}

int GetPictureHeight(const AM_MEDIA_TYPE& type) {
    return PictureExtent(type, &VIDEOINFOHEADER2::dwPictAspectRatioY, &BITMAPINFOHEADER::biHeight);
}
