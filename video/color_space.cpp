/*
 * Turns a subtype key into the average number of bits that a pixel takes over all planes, from
 * which CDSFVPFrameInfo::GetFrameSize works out a buffer size.
 */
#include "video/color_space.h"

int GetBitsPerPixel(DWORD key) {
    switch (key) {
        case 0xE436EB78:  // RGB1
            return 1;
        case 0xE436EB79:  // RGB4
            return 4;
        case 0xE436EB7A:  // RGB8
            return 8;
        case FourCC("IF09"):
        case FourCC("YVU9"):
            return 9;
        case FourCC("Y411"):
        case FourCC("Y41P"):
        case FourCC("IYUV"):
        case FourCC("HSI1"):
        // In 4:2:0, four pixels share one Cb and one Cr: 6 bytes for 4 pixels, or 12 bits each.
        case kKeyYV12:
        case kKeyI420:
            return 12;
        case 0xE436EB7C:  // RGB555
            return 15;
        case 0xE436EB7B:  // RGB565
        case 0x297C55AF:  // ARGB1555
        case 0x6E6415E6:  // ARGB4444
        case FourCC("UYVY"):
        case FourCC("YVYU"):
        case FourCC("YUYV"):
        case FourCC("YV16"):
        case FourCC("HSI2"):
        case kKeyYUY2:
            return 16;
        case kKeyRGB24:
            return 24;
        case 0x773C9AC0:  // ARGB32
        case 0x2F8BB76D:  // A2R10G10B10
        case 0x576F7893:  // A2B10G10R10
        case FourCC("AYUV"):
        case FourCC("Y444"):
        case kKeyRGB32:
        case kKeyHSI4:
            return 32;
        // Callers must test for a negative result before they multiply by it.
        default:
            return E_FAIL;
    }
}
