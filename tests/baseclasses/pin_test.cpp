/*
 * Checks the input pin as an upstream filter sees it: what it says of itself, when it connects,
 * what it keeps of the media type, which allocator it uses and how it takes samples in batches.
 * The fixture's upstream object plays the output pin and counts its references, so that a leaked
 * one shows up after a disconnect. Connecting and disconnecting require a stopped filter, which is
 * why Pause and Stop calls surround those checks.
 */
#include "tests/support/renderer_rig.h"
#include "tests/support/temp_file.h"

namespace {

using BasePin = RendererTest;

TEST_F(BasePin, DescribesItselfAndProposesNoTypes) {
    PIN_INFO info;
    ASSERT_HR(pin->QueryPinInfo(&info), S_OK);
    EXPECT_STREQ(info.achName, L"Input");
    EXPECT_EQ(info.dir, PINDIR_INPUT);
    EXPECT_EQ(info.pFilter, filter.Get());
    // QueryPinInfo hands out a counted filter pointer inside the structure, which the caller has
    // to release.
    info.pFilter->Release();
    LPWSTR id = nullptr;
    EXPECT_HR(pin->QueryId(&id), S_OK);
    EXPECT_EQ(TakeTaskString(id), L"Input");

    // COM identity: two interfaces belong to one object exactly if their IUnknown pointers are
    // equal. The pin's three interfaces do, while the filter is an object of its own.
    const auto identity = QUERY(IUnknown, pin);
    EXPECT_EQ(QUERY(IUnknown, input).Get(), identity.Get());
    EXPECT_EQ(QUERY(IUnknown, QUERY(IQualityControl, pin)).Get(), identity.Get());
    EXPECT_NE(QUERY(IUnknown, filter).Get(), identity.Get());

    ComPtr<IEnumMediaTypes> proposals;
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_HR(pin->EnumMediaTypes(&proposals), S_OK);
    EXPECT_HR(proposals->Next(1, &type, nullptr), S_FALSE);
    EXPECT_HR(proposals->Skip(1), S_FALSE);
}

TEST_F(BasePin, ConnectsToOneOutputPinAndOnlyWhileStopped) {
    const TestMediaType type;
    ComPtr<IPin> peer;
    upstream.direction = PINDIR_INPUT;
    EXPECT_HR(pin->ReceiveConnection(&upstream, &type), VFW_E_INVALID_DIRECTION);
    upstream.direction = PINDIR_OUTPUT;
    filter->Pause();
    EXPECT_HR(pin->ReceiveConnection(&upstream, &type), VFW_E_NOT_STOPPED);
    filter->Stop();
    EXPECT_HR(pin->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
    // Disconnecting an unconnected pin is no error, merely S_FALSE.
    EXPECT_HR(pin->Disconnect(), S_FALSE);

    EXPECT_HR(pin->ReceiveConnection(&upstream, &type), S_OK);
    EXPECT_HR(pin->ReceiveConnection(&upstream, &type), VFW_E_ALREADY_CONNECTED);
    EXPECT_HR(pin->ConnectedTo(&peer), S_OK);
    EXPECT_EQ(peer.Get(), &upstream);
    // Gives back the reference from ConnectedTo, or the check for 0 references after the
    // disconnect would fail.
    peer.Reset();

    filter->Pause();
    EXPECT_HR(pin->Disconnect(), VFW_E_NOT_STOPPED);
    filter->Stop();
    EXPECT_HR(pin->Disconnect(), S_OK);
    EXPECT_EQ(upstream.references, 0);
    AM_MEDIA_TYPE none;
    EXPECT_HR(pin->ConnectionMediaType(&none), VFW_E_NOT_CONNECTED);
}

TEST_F(BasePin, KeepsADeepCopyOfTheConnectionType) {
    Fake<IUnknown> attachment;
    {
        // The type goes out of scope before it is read back, so the width of 123 must come from a
        // format block that the pin copied.
        TestMediaType type({.width = 123});
        type.pUnk = &attachment;
        ASSERT_HR(pin->ReceiveConnection(&upstream, &type), S_OK);
    }
    AM_MEDIA_TYPE copy;
    ASSERT_HR(pin->ConnectionMediaType(&copy), S_OK);
    EXPECT_EQ(reinterpret_cast<VIDEOINFOHEADER*>(copy.pbFormat)->bmiHeader.biWidth, 123);
    // One reference belongs to the type stored in the pin and one to the copy returned here.
    EXPECT_EQ(attachment.references, 2);
    // The caller owns both the format block and the reference in pUnk, and has to free each of
    // them.
    CoTaskMemFree(copy.pbFormat);
    copy.pUnk->Release();
    pin->Disconnect();
}

TEST_F(BasePin, DecommitsTheAgreedAllocatorAtStopAndDisconnect) {
    ComPtr<IMemAllocator> offered, reported;
    ASSERT_HR(input->GetAllocator(&offered), S_OK);
    const auto chosen = CREATE(IMemAllocator, CLSID_MemoryAllocator);
    ALLOCATOR_PROPERTIES wanted = {.cBuffers = 1, .cbBuffer = 16, .cbAlign = 1, .cbPrefix = 0}, granted;
    ASSERT_HR(offered->SetProperties(&wanted, &granted), S_OK);
    ASSERT_HR(chosen->SetProperties(&wanted, &granted), S_OK);
    Connect();
    ASSERT_HR(input->NotifyAllocator(chosen.Get(), FALSE), S_OK);
    input->GetAllocator(&reported);
    EXPECT_EQ(reported.Get(), chosen.Get());

    ComPtr<IMediaSample> sample;
    // The allocator has to be committed by hand, as an upstream pin would do it, before GetBuffer
    // can succeed.
    chosen->Commit();
    Start();
    EXPECT_HR(chosen->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    filter->Stop();
    // Passing &sample first releases the pool's one buffer. If Stop had left the allocator
    // committed, this call would therefore succeed instead of waiting for a free buffer.
    EXPECT_HR(chosen->GetBuffer(&sample, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
    // Committed again while the filter is stopped, so that the next failure can come from
    // Disconnect alone.
    chosen->Commit();
    pin->Disconnect();
    EXPECT_HR(chosen->GetBuffer(&sample, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
}

TEST_F(BasePin, ReceivesSeveralSamplesUpToTheFirstThatFailsOrIsEnough) {
    const TempFile dump;
    sink->SetFileName(dump.Path(), nullptr);
    Start();
    const Bytes payload = {1, 2};
    FakeSample good(payload);
    // The null entry makes the third call fail. Two samples count as processed, and the file holds
    // the payload twice, so the fourth was not tried.
    IMediaSample* samples[] = {&good, &good, nullptr, &good};
    LONG processed = -1;
    EXPECT_HR(input->ReceiveMultiple(samples, 4, &processed), E_POINTER);
    EXPECT_EQ(processed, 2);
    filter->Stop();
    EXPECT_EQ(dump.Content(), (Bytes{1, 2, 1, 2}));

    Connect({1, 1});
    capture->SetThumbnailParameters(0, 1, 1, 0);
    Start();
    const Bytes pixel(4);
    FakeSample frame(pixel);
    IMediaSample* frames[] = {&frame, &frame};
    // S_FALSE ends the batch just as a failure does, and the sample that drew it is not counted,
    // hence 0 after the first frame.
    EXPECT_HR(input->ReceiveMultiple(frames, 2, &processed), S_FALSE);
    EXPECT_EQ(processed, 0);
}

}  // namespace
