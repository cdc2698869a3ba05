#pragma once

#include <dshow.h>
#include <dvdmedia.h>

#include <memory>
#include <optional>

#include "tests/support/guarded_buffer.h"

struct VideoFormat {
    LONG width = 640;
    LONG height = 480;
    DWORD aspectX = 0;
    DWORD aspectY = 0;
    GUID formatType = aspectX || aspectY ? FORMAT_VideoInfo2 : FORMAT_VideoInfo;
    GUID subtype = MEDIASUBTYPE_RGB32;
    GUID majorType = MEDIATYPE_Video;
    DWORD interlaceFlags = 0;
    std::optional<size_t> blockSize = std::nullopt;  // cuts the format block; 0 leaves none
};

// A media type whose format block ends with its bitmap header, at an inaccessible page.
class TestMediaType : public AM_MEDIA_TYPE {
public:
    TestMediaType(const VideoFormat& format = {});

private:
    std::shared_ptr<GuardedBuffer> m_block;
};
