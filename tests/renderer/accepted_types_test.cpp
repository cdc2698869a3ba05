/*
 * Tests the list of media types that the renderer's input pin accepts, by filling it through one
 * interface and then offering types to the pin. An empty list lets through the types that a filled
 * one refused. The list is consulted for new connections only, and an existing one keeps its type.
 */
#include "tests/support/renderer_rig.h"

namespace {

class AcceptedTypes : public RendererTest {
protected:
    void Add(const TestMediaType& type) { REQUIRE(types->AddMediaType(&type)); }
    bool Accepts(const TestMediaType& type) { return pin->QueryAccept(&type) == S_OK; }
    long Count() {
        long count = -1;
        REQUIRE(types->GetMediaTypeCount(&count));
        return count;
    }
};

TEST_F(AcceptedTypes, MatchOnMajorTypeSubtypeAndFormatTypeAlone) {
    // Each of these departs from the default format in a single field.
    const VideoFormat refused[] = {
        {.formatType = FORMAT_VideoInfo2},
        {.subtype = MEDIASUBTYPE_YUY2},
        {.majorType = MEDIATYPE_Audio},
    };
    // Duplicates are kept, so two equal entries and a third make a count of 3.
    Add({});
    Add({});
    Add({{.subtype = GUID_NULL}});
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(Accepts({{.width = 1, .blockSize = 0}}));
    // A null subtype matches the entry that has one, but that entry is no wildcard, since YUY2 is
    // refused below.
    EXPECT_TRUE(Accepts({{.subtype = GUID_NULL}}));
    for (const TestMediaType type : refused) {
        EXPECT_HR(pin->QueryAccept(&type), S_FALSE);
        EXPECT_HR(pin->ReceiveConnection(&upstream, &type), VFW_E_TYPE_NOT_ACCEPTED);
    }

    EXPECT_HR(types->ClearMediaTypes(), S_OK);
    EXPECT_EQ(Count(), 0);
    for (const VideoFormat& format : refused) EXPECT_TRUE(Accepts(format));
}

TEST_F(AcceptedTypes, HoldWhatAnEntryRefersToUntilTheyAreCleared) {
    Fake<IUnknown> attachment;
    TestMediaType type;
    type.pUnk = &attachment;
    for (int i = 0; i < 9; ++i) Add(type);
    EXPECT_EQ(attachment.references, 9);
    types->ClearMediaTypes();
    EXPECT_HR(types->AddMediaType(nullptr), E_POINTER);
    EXPECT_HR(types->GetMediaTypeCount(nullptr), E_POINTER);
}

TEST_F(AcceptedTypes, LeaveAnExistingConnectionAlone) {
    AM_MEDIA_TYPE type = {};
    // A marker that shows whether a failed call has written to the structure.
    type.lSampleSize = 77;
    EXPECT_HR(types->GetConnectedMediaType(nullptr), E_POINTER);
    EXPECT_HR(types->GetConnectedMediaType(&type), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(type.lSampleSize, 77u);

    Connect({.subtype = MEDIASUBTYPE_YV12});
    Add({});
    ASSERT_HR(types->GetConnectedMediaType(&type), S_OK);
    EXPECT_EQ(type.subtype, MEDIASUBTYPE_YV12);
    EXPECT_EQ(type.cbFormat, sizeof(VIDEOINFOHEADER));
    // The caller owns the format block of the returned copy.
    CoTaskMemFree(type.pbFormat);
}

}  // namespace
