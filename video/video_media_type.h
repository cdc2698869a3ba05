// Reading a video media type. FORMAT_VideoInfo and FORMAT_VideoInfo2 count only with the major type video; the two MPEG
// format types count with any. A format block that ends before its BITMAPINFOHEADER does counts as no block.
#pragma once

#include <dshow.h>
#include <dvdmedia.h>

#include "baseclasses/media_type.h"

class CUXMediaType : public CMediaType {
public:
    virtual ~CUXMediaType() = default;
};

bool IsVideoMediaType(const AM_MEDIA_TYPE& type);

// NULL if the type has no such block.
const VIDEOINFOHEADER2* GetVideoInfoHeader2(const AM_MEDIA_TYPE& type);
const MPEG2VIDEOINFO* GetMpeg2VideoInfo(const AM_MEDIA_TYPE& type);
const BITMAPINFOHEADER* GetBitmapInfoHeader(const AM_MEDIA_TYPE& type);

// The picture's shape: each aspect field that is there and not 0, or else the bitmap's own size with its sign. -1 if
// the type has no bitmap header.
int GetPictureWidth(const AM_MEDIA_TYPE& type);
int GetPictureHeight(const AM_MEDIA_TYPE& type);
