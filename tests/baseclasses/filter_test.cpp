/*
 * Exercises the renderer's IBaseFilter side through plain COM calls: its pin enumerator, its clock
 * and graph pointers, its end-of-stream event and its checks of out pointers. The tests share the
 * RendererTest fixture, which googletest builds anew for each of them, so a connection or run
 * state from one test does not reach the next. The end-of-stream test is the one where order
 * matters: each step starts from the state and the event queue that the step before it left.
 */
#include "tests/support/renderer_rig.h"

namespace {

using BaseFilter = RendererTest;

TEST_F(BaseFilter, ListsAndFindsItsOnePin) {
    ComPtr<IEnumPins> pins, clone;
    ASSERT_HR(filter->EnumPins(&pins), S_OK);
    ASSERT_HR(pins->Clone(&clone), S_OK);

    IPin* found[2] = {};
    // Starts at a wrong value, so that the 1 expected below must have been written by Next.
    ULONG count = 9;
    // Without a count the caller could not tell how many of two pointers were filled in, so null
    // is refused for more than one.
    EXPECT_HR(pins->Next(2, found, nullptr), E_INVALIDARG);
    EXPECT_HR(pins->Next(1, nullptr, &count), E_POINTER);
    EXPECT_HR(pins->Next(2, found, &count), S_FALSE);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(found[0], pin.Get());
    found[0]->Release();
    EXPECT_HR(pins->Next(1, found, &count), S_FALSE);
    EXPECT_EQ(count, 0u);

    // This clone was made before the first Next, so it still stands at pin 0 although the original
    // has reached the end.
    EXPECT_HR(clone->Skip(1), S_OK) << "a clone keeps its own position";
    ASSERT_HR(pins->Clone(&clone), S_OK);
    EXPECT_HR(clone->Skip(1), S_FALSE) << "and starts where the original is";
    EXPECT_HR(pins->Reset(), S_OK);
    EXPECT_HR(pins->Skip(1), S_OK);

    ComPtr<IPin> byName;
    EXPECT_HR(filter->FindPin(L"Input", &byName), S_OK);
    EXPECT_EQ(byName.Get(), pin.Get());
    EXPECT_HR(filter->FindPin(L"input", &byName), VFW_E_NOT_FOUND);
    EXPECT_FALSE(byName);
}

TEST_F(BaseFilter, HoldsItsClockButNotItsGraph) {
    const auto clock = CREATE(IReferenceClock, CLSID_SystemClock);
    // Release returns the count that is left, so the pair reads the count without changing it.
    const auto references = [](const auto& object) { return object->AddRef(), object->Release(); };
    const ULONG before = references(clock);
    ComPtr<IReferenceClock> reported;
    EXPECT_HR(filter->SetSyncSource(clock.Get()), S_OK);
    EXPECT_EQ(references(clock), before + 1);
    EXPECT_HR(filter->GetSyncSource(&reported), S_OK);
    EXPECT_EQ(reported.Get(), clock.Get());
    EXPECT_HR(filter->SetSyncSource(nullptr), S_OK);
    // Handing over &reported also drops the reference from the first call, without which the count
    // below would be one too high.
    EXPECT_HR(filter->GetSyncSource(&reported), S_OK);
    EXPECT_EQ(references(clock), before);

    const ULONG withFilter = references(graph);
    FILTER_INFO info;
    ASSERT_HR(filter->QueryFilterInfo(&info), S_OK);
    EXPECT_EQ(info.pGraph->Release(), withFilter);
    ASSERT_HR(graph->RemoveFilter(filter.Get()), S_OK);
    // The count stays the same when the filter leaves, so the filter had no counted reference. One
    // would form a cycle, since the graph holds its filters.
    EXPECT_EQ(references(graph), withFilter);
    ASSERT_HR(filter->QueryFilterInfo(&info), S_OK);
    EXPECT_EQ(info.pGraph, nullptr);
}

TEST_F(BaseFilter, AnnouncesTheEndOfTheStreamOnceForEachRun) {
    Connect();
    EXPECT_HR(pin->EndOfStream(), VFW_E_WRONG_STATE);

    filter->Pause();
    EXPECT_HR(pin->EndOfStream(), S_OK);
    EXPECT_EQ(TakeEvents(), Events{}) << "not while paused";
    // Neither the second Run nor the EndOfStream after it may add an event to the one that the
    // pause held back.
    filter->Run(0);
    filter->Run(0);
    EXPECT_HR(pin->EndOfStream(), S_OK);
    EXPECT_EQ(TakeEvents(), Events{kComplete});
    Start();
    EXPECT_EQ(TakeEvents(), Events{kComplete}) << "again for a second run";

    pin->BeginFlush();
    // An end that arrives during a flush is turned away and not remembered, as the empty event
    // list after Start shows.
    EXPECT_HR(pin->EndOfStream(), S_FALSE);
    pin->EndFlush();
    Start();
    EXPECT_EQ(TakeEvents(), Events{}) << "a flush starts a new stream";
    pin->EndOfStream();
    EXPECT_EQ(TakeEvents(), Events{kComplete});

    // No EndFlush follows here. The later EndOfStream still takes effect, so Stop must have ended
    // the flush.
    pin->BeginFlush();
    filter->Stop();
    Start();
    EXPECT_EQ(TakeEvents(), Events{}) << "so does a stop, which also ends a flush";
    pin->EndOfStream();
    EXPECT_EQ(TakeEvents(), Events{kComplete});
}

TEST_F(BaseFilter, RefusesNullOutPointers) {
    const HRESULT results[] = {
        filter->QueryInterface(IID_IUnknown, nullptr),
        filter->GetClassID(nullptr),
        filter->GetState(0, nullptr),
        filter->GetSyncSource(nullptr),
        filter->EnumPins(nullptr),
        filter->FindPin(L"Input", nullptr),
        filter->QueryFilterInfo(nullptr),
        pin->QueryInterface(IID_IMemInputPin, nullptr),
        pin->ReceiveConnection(&upstream, nullptr),
        pin->ConnectedTo(nullptr),
        pin->ConnectionMediaType(nullptr),
        pin->QueryPinInfo(nullptr),
        pin->QueryDirection(nullptr),
        pin->QueryId(nullptr),
        pin->QueryAccept(nullptr),
        pin->EnumMediaTypes(nullptr),
        input->GetAllocator(nullptr),
        input->NotifyAllocator(nullptr, FALSE),
        input->ReceiveMultiple(nullptr, 1, nullptr),
    };
    // The loop variable has to be a reference, because its address gives the index in the message:
    // call 5 is FindPin, counting from 0.
    for (const HRESULT& hr : results) EXPECT_HR(hr, E_POINTER) << "call " << &hr - results;
}

}  // namespace
