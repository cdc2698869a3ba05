/*
 * Pins down the arithmetic and memory layout that frames rest on: bits per pixel by subtype, frame
 * sizes, access to planes by ID, and offsets within the records. The number lookups return E_FAIL
 * through the same int as their results, so the tables hold it as an ordinary expected value.
 */
#include "video/frame.h"

#include <dshow.h>
#include <gtest/gtest.h>

#include "video/converters.h"

namespace {

TEST(BitsPerPixel, AreKnownForThePlatformsSubtypes) {
    const std::pair<int, std::vector<GUID>> groups[] = {
        {1, {MEDIASUBTYPE_RGB1}},
        {4, {MEDIASUBTYPE_RGB4}},
        {8, {MEDIASUBTYPE_RGB8}},
        {9, {MEDIASUBTYPE_IF09, MEDIASUBTYPE_YVU9}},
        {12, {MEDIASUBTYPE_Y411, MEDIASUBTYPE_Y41P, MEDIASUBTYPE_IYUV, MEDIASUBTYPE_YV12}},
        {15, {MEDIASUBTYPE_RGB555}},
        {16,
         {MEDIASUBTYPE_RGB565, MEDIASUBTYPE_ARGB1555, MEDIASUBTYPE_ARGB4444, MEDIASUBTYPE_UYVY, MEDIASUBTYPE_YUY2,
          MEDIASUBTYPE_YVYU, MEDIASUBTYPE_YUYV}},
        {24, {MEDIASUBTYPE_RGB24}},
        {32,
         {MEDIASUBTYPE_RGB32, MEDIASUBTYPE_ARGB32, MEDIASUBTYPE_A2R10G10B10, MEDIASUBTYPE_A2B10G10R10,
          MEDIASUBTYPE_AYUV}},
        {E_FAIL, {GUID_NULL, MEDIASUBTYPE_MJPG}},
    };
    for (const auto& [bits, subtypes] : groups) {
        // The lookup sees just the first field of the GUID, which is also what m_dwSubtypeKey
        // holds.
        for (const GUID& subtype : subtypes)
            EXPECT_EQ(GetBitsPerPixel(subtype.Data1), bits) << std::hex << subtype.Data1;
    }
}

TEST(FrameSize, RoundsEachRowUpToTheAlignment) {
    // At 24 bits, 641 pixels take 1923 bytes, rounded up to 1984 = 31 * 64; times 480 rows that is
    // 952320. 65536 by 65536 at 32 bits needs 2^34 bytes, more than an int holds, and must fail
    // instead of wrapping. A negative height alone makes the size negative.
    const struct {
        DWORD key;
        int width, height, expected;
    } cases[] = {
        {kKeyRGB24, 641, 480, 952320},
        {kKeyYV12, 640, 480, 460800},
        {MEDIASUBTYPE_RGB555.Data1, 3, 1, 64},
        {kKeyHSI4, 640, 480, 1228800},
        {0, 640, 480, E_FAIL},
        {kKeyRGB32, -1, -1, E_FAIL},
        {kKeyRGB32, 65536, 65536, E_FAIL},
        {kKeyRGB32, 640, -480, -1228800},
    };
    for (const auto& each : cases) {
        CDSFVPFrameInfo info;
        info.m_dwSubtypeKey = each.key;
        info.m_Geometry.nWidth = each.width;
        info.m_Geometry.nHeight = each.height;
        EXPECT_EQ(info.GetFrameSize(), each.expected) << "case " << &each - cases;
    }
}

TEST(Planes, AreSelectedByTheirFiveIdsAndNoOthers) {
    BYTE memory[5];
    CDSFVPFrame frame;
    // Different numbers in every field show up a mixed-up plane or member.
    for (int i = 0; i < 5; ++i) frame.m_Planes[i] = {memory + i, 10 + i, 20 + i, 30 + i};
    const auto plane = [&](int number) {
        const auto id = static_cast<PlaneId>(number);
        return std::tuple(GetPlanePointer(&frame, id), GetPlaneStride(&frame, id), GetPlaneWidth(&frame, id),
                          GetPlaneHeight(&frame, id));
    };
    // The IDs stand for slots 0 to 4 in this order, so ID 8 must give 14, 24 and 34.
    for (int i = 0; const int id : {0, 1, 2, 4, 8}) {
        EXPECT_EQ(plane(id), std::tuple(memory + i, 10 + i, 20 + i, 30 + i));
        ++i;
    }
    for (const int id : {3, 5, 6, 7, 9, 16, 65535}) EXPECT_EQ(plane(id), std::tuple(nullptr, E_FAIL, E_FAIL, E_FAIL));
}

TEST(Records, AreBytePackedYetKeepTheirStringsAligned) {
    struct Holder {
        // This byte would push the record to an odd offset if its own alignment were 1.
        BYTE before;
        struct : CDSFVPFrameInfo {
            using CDSFVPFrameInfo::m_strText1;
        } info;
    } holder;
    const auto address = [](const auto& member) { return reinterpret_cast<uintptr_t>(&member); };
    EXPECT_EQ(address(holder.info.m_strText1) % alignof(std::string), 0u);
    // The last four terms are fields without gaps: 10 bytes, where natural alignment would take
    // 16.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&holder.info.m_dwAlignment) - address(holder.info),
              sizeof(void*) + sizeof(GUID) + 2 * sizeof(std::string) + 1 + 4 + 1 + 4);
    // An odd size, 33 bytes in a 64-bit build, leaves no room for padding at the end.
    EXPECT_EQ(sizeof(CConvetYUY2toYV12), sizeof(void*) + 5 * 4 + 1 + 4);
}

}  // namespace
