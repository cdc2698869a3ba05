#include "tests/host/process_footprint.h"
#include "tests/support/import_hook.h"
#include "tests/support/renderer_rig.h"
#include "tests/support/temp_file.h"

namespace {

int g_mallocCalls = 0;
void* FailOnce(size_t size) { return g_mallocCalls++ == 0 ? nullptr : std::malloc(size); }

// Loads the module, leaves a filter with everything in it that it can own, and unloads.
void LiveOnce(const TempFile& dump, const Bytes& frame) {
    const LoadedModule module;
    {
        FakeOutputPin upstream;
        const TestMediaType type({8, 6});
        const auto filter = module.CreateFilter();
        const auto pin = FreePin(filter.Get(), PINDIR_INPUT);
        QUERY(IMediaSeeking, filter);
        REQUIRE(QUERY(ITestRenderer, filter)->AddMediaType(&type));
        REQUIRE(QUERY(IFileSinkFilter, filter)->SetFileName(dump.Path(), nullptr));
        REQUIRE(QUERY(ITestRendererThumbnail, filter)->SetThumbnailParameters(0, 160, 120, 0));
        REQUIRE(pin->ReceiveConnection(&upstream, &type));
        REQUIRE(filter->Pause());
        REQUIRE(filter->Run(0));
        FakeSample sample(frame);
        EXPECT_HR(QUERY(IMemInputPin, pin)->Receive(&sample), S_FALSE);

        // An exception inside the module wakes parts of its runtime that otherwise sleep.
        const auto factory = module.Factory();
        const ImportHook hook(module.handle, "malloc", FailOnce);
        ComPtr<IUnknown> none;
        g_mallocCalls = 0;
        EXPECT_HR(factory->CreateInstance(nullptr, IID_IUnknown, &none), E_OUTOFMEMORY);
    }
    EXPECT_HR(module.Call("DllCanUnloadNow"), S_OK);
}

LONG CALLBACK CarryOn(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_EXECUTION; }

TEST(Lifetime, HundredsOfLoadsLeaveNothingInTheProcess) {
    constexpr int kRounds = 200;
    const TempFile dump;
    const Bytes frame(8 * 6 * 4);
    LiveOnce(dump, frame);

    const auto before = ProcessFootprint::Now();
    for (int round = 0; round < kRounds; ++round) {
        LiveOnce(dump, frame);
        ASSERT_EQ(GetModuleHandleW(LoadedModule::kFileName), nullptr);
    }
    const auto after = ProcessFootprint::Now();
    RecordProperty("heap_bytes_per_round", (after.heapBytes - before.heapBytes) / kRounds);
    EXPECT_LT(after.heapBytes - before.heapBytes, 1024 * kRounds);
    EXPECT_EQ(after.handles, before.handles);
    EXPECT_EQ(after.freeTlsSlots, before.freeTlsSlots);

    // A handler that the module had left behind would be called first, and is no longer there to run.
    void* handler = AddVectoredExceptionHandler(FALSE, CarryOn);
    RaiseException(0xE0000001, 0, 0, nullptr);
    RemoveVectoredExceptionHandler(handler);
}

}  // namespace
