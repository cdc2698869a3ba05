/*
 * Checks, from a table of formats, where the bitmap header is found in the format block and which
 * width and height are reported. Each row builds a media type and compares all three answers at
 * once, with -1 for no answer.
 */
#include "video/video_media_type.h"

#include <gtest/gtest.h>

#include "tests/support/test_media_type.h"

namespace {

TEST(VideoMediaType, GivesTheBitmapHeaderAndThePicturesShape) {
    constexpr int kNone = -1;
    // The header lies at 48 in VIDEOINFOHEADER and at 72 in VIDEOINFOHEADER2. A nonzero aspect
    // value replaces its own dimension only: 720 by 576 with 4 and 0 gives 4 by 576. Block sizes
    // 87 and 111 are one byte short of the header's end, 48 + 40 and 72 + 40.
    const struct {
        VideoFormat format;
        int headerOffset, width, height;
    } cases[] = {
        {{640, -480}, 48, 640, -480},
        {{720, 576, 16, 9}, 72, 16, 9},
        {{720, 576, 4, 0}, 72, 4, 576},
        {{720, 576, 0, 0, FORMAT_VideoInfo2}, 72, 720, 576},
        {{.formatType = FORMAT_MPEGVideo, .majorType = MEDIATYPE_Stream}, 48, 640, 480},
        {{.aspectY = 3, .formatType = FORMAT_MPEG2Video, .majorType = MEDIATYPE_Stream}, 72, 640, 3},
        {{.majorType = MEDIATYPE_Stream}, kNone, kNone, kNone},
        {{.aspectX = 4, .majorType = MEDIATYPE_Stream}, kNone, kNone, kNone},
        {{.formatType = FORMAT_WaveFormatEx}, kNone, kNone, kNone},
        {{.blockSize = 0}, kNone, kNone, kNone},
        {{.blockSize = 87}, kNone, kNone, kNone},
        {{.formatType = FORMAT_MPEGVideo, .blockSize = 87}, kNone, kNone, kNone},
        {{.aspectX = 4, .blockSize = 111}, kNone, kNone, kNone},
        {{.aspectX = 4, .formatType = FORMAT_MPEG2Video, .blockSize = 111}, kNone, kNone, kNone},
    };
    for (const auto& each : cases) {
        const TestMediaType type(each.format);
        // Cast to BYTE so that the subtraction below counts bytes.
        const auto* header = reinterpret_cast<const BYTE*>(GetBitmapInfoHeader(type));
        EXPECT_EQ(std::tuple(header ? header - type.pbFormat : kNone, GetPictureWidth(type), GetPictureHeight(type)),
                  std::tuple(each.headerOffset, each.width, each.height))
            << "case " << &each - cases;
    }
}

}  // namespace
