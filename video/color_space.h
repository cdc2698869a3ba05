#pragma once

#include <windows.h>

#include <string>

// A subtype key is the first field of a media subtype's GUID, and names a colour space throughout the library.
constexpr DWORD FourCC(const char (&code)[5]) { return code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24; }

inline constexpr DWORD kKeyRGB24 = 0xE436EB7D;
inline constexpr DWORD kKeyRGB32 = 0xE436EB7E;
inline constexpr DWORD kKeyYUY2 = FourCC("YUY2");
inline constexpr DWORD kKeyYV12 = FourCC("YV12");
inline constexpr DWORD kKeyI420 = FourCC("I420");
inline constexpr DWORD kKeyHSI4 = FourCC("HSI4");  // the library's own: planes of hue, lightness and saturation

// E_FAIL, which is negative, for an unknown key.
int GetBitsPerPixel(DWORD key);

// Byte-packed. The strings come at aligned offsets, and the class as a whole is aligned so that they stay aligned.
#pragma pack(push, 1)
class alignas(std::string) CDSFVPColorSpace {
public:
    virtual ~CDSFVPColorSpace() = default;

protected:
    // Reserved: nothing reads these.
    GUID m_guidColorSpace = {};
    std::string m_strText1;
    std::string m_strText2;
    BYTE m_bFlag1 = 0;
    DWORD m_dwValue1 = 0;
    BYTE m_bFlag2 = 0;

public:
    DWORD m_dwSubtypeKey = 0;
};
#pragma pack(pop)
