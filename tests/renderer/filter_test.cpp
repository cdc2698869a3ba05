/*
 * Checks the filter's COM identity, its class identifiers and its use from plain C. The interfaces
 * are queried from the filter, and each is then asked for IUnknown again, which by the rules of
 * COM must give the same pointer for one object.
 */
#include "tests/support/renderer_rig.h"

// C linkage, so that a function compiled as C can be linked here.
extern "C" int RoundTripModeInC(IUnknown* filter, int mode);

namespace {

using Filter = RendererTest;

GUID Parse(LPCWSTR text) {
    GUID guid;
    REQUIRE(IIDFromString(text, &guid));
    return guid;
}

TEST_F(Filter, AnswersAllItsInterfacesAsOneObject) {
    const auto identity = QUERY(IUnknown, filter);
    for (const IID& riid :
         {IID_IBaseFilter, IID_IMediaFilter, IID_IPersist, IID_IAMovieSetup, IID_IFileSinkFilter,
          IID_IAMFilterMiscFlags, IID_IMediaSeeking, IID_IMediaPosition, IID_IPersistStream, IID_ISpecifyPropertyPages,
          Parse(L"{C7C07D69-CAD5-4B6A-A1B9-728E54B4E672}"), Parse(L"{3CC4C5BC-1C85-4513-8FE3-202F8C4390DA}"),
          Parse(L"{3CC4C5BC-1C85-4513-8FE3-202F8C4390DB}"), Parse(L"{4F8F4E9B-C703-44CA-881F-AFBD253D077A}"),
          Parse(L"{34BB5C21-A134-4DF0-9F93-E555D6D4B7B0}")}) {
        EXPECT_EQ(QUERY(IUnknown, Query<IUnknown>(filter, riid)).Get(), identity.Get()) << std::hex << riid.Data1;
    }
    // Starts out non-null to show that a failed query clears it.
    void* other = &other;
    EXPECT_HR(filter->QueryInterface(IID_IPin, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    EXPECT_EQ(QUERY(ITestRendererThumbnail, filter).Get(), capture.Get());
    EXPECT_EQ(QUERY(IAMFilterMiscFlags, filter)->GetMiscFlags(), ULONG{AM_FILTER_MISC_FLAGS_IS_RENDERER});
    CLSID clsid;
    EXPECT_HR(QUERY(IPersistStream, filter)->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, Parse(L"{42225D2E-DEAF-4421-9D88-890BB51314CA}"));
    EXPECT_EQ(CLSID_TestRendererAboutPage, Parse(L"{42225D2E-DEAF-4421-9D88-890BB51314FF}"));
}

// The mode has to come back unchanged through the interface as C code sees it.
TEST_F(Filter, CanBeDrivenFromC) { EXPECT_EQ(RoundTripModeInC(filter.Get(), 5), 5); }

}  // namespace
