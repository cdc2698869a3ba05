// Memory runs out at each of the module's allocations in turn.
#include <malloc.h>

#include <functional>

#include "tests/host/process_footprint.h"
#include "tests/support/import_hook.h"
#include "tests/support/renderer_rig.h"
#include "tests/support/temp_file.h"

namespace {

// Lets so many of the module's allocations succeed, and then fails one, or all.
struct Shortage {
    int allowed;
    bool lasts;
};

Shortage g_shortage;
int g_allocations = 0;

bool IsRefused() {
    const int index = g_allocations++;
    return g_shortage.lasts ? index >= g_shortage.allowed : index == g_shortage.allowed;
}

void* Malloc(size_t size) { return IsRefused() ? nullptr : std::malloc(size); }
void* Calloc(size_t count, size_t size) { return IsRefused() ? nullptr : std::calloc(count, size); }
void* AlignedMalloc(size_t size, size_t alignment) { return IsRefused() ? nullptr : _aligned_malloc(size, alignment); }
void* WINAPI TaskAlloc(SIZE_T size) { return IsRefused() ? nullptr : CoTaskMemAlloc(size); }
BSTR WINAPI AllocBstr(LPCOLESTR text, UINT length) { return IsRefused() ? nullptr : SysAllocStringLen(text, length); }

struct AllocationHooks {
    explicit AllocationHooks(HMODULE module)
        : hooks{{module, "malloc", Malloc},
                {module, "calloc", Calloc},
                {module, "_aligned_malloc", AlignedMalloc},
                {module, "CoTaskMemAlloc", TaskAlloc},
                {module, "SysAllocStringLen", AllocBstr}} {}

    const ImportHook hooks[5];
};

// Gives the call's result, with the shortage in force only during the call.
using Starve = std::function<HRESULT(const std::function<HRESULT()>& call)>;

class OutOfMemory : public testing::Test {
protected:
    // Runs the scenario for every shortage up to one that comes too late to matter. It does so twice: the first time
    // fills the caches of Windows, and the second must then leave the process as it found it.
    void Sweep(const std::function<void(RendererRig&, const Starve&)>& scenario) {
        SweepOnce(scenario);
        const auto before = ProcessFootprint::Now();
        SweepOnce(scenario);
        const auto after = ProcessFootprint::Now();
        EXPECT_EQ(after.heapBytes, before.heapBytes);
        EXPECT_EQ(after.handles, before.handles);
        EXPECT_HR(module.Call("DllCanUnloadNow"), S_OK);
    }

    const RegisteredModule module;

private:
    void SweepOnce(const std::function<void(RendererRig&, const Starve&)>& scenario) {
        for (const bool lasts : {false, true}) {
            int failures = 0;
            HRESULT last = E_FAIL;
            const Starve starve = [&](const auto& call) {
                const AllocationHooks hooks(module.handle);
                g_allocations = 0;
                last = call();
                failures += FAILED(last);
                return last;
            };
            g_shortage = {-1, lasts};
            do {
                ++g_shortage.allowed;
                RendererRig rig(m_graph);
                scenario(rig, starve);
            } while (g_allocations > g_shortage.allowed && !HasFailure());
            EXPECT_GT(failures, 0);
            EXPECT_TRUE(SUCCEEDED(last)) << "with " << g_shortage.allowed << " allocations";
        }
    }

    // One for the whole test, since Wine loses a handle with each graph.
    const ComPtr<IGraphBuilder> m_graph = CREATE(IGraphBuilder, CLSID_FilterGraph);
};

// Whether the call succeeded. The only failure allowed is E_OUTOFMEMORY.
bool Survived(HRESULT hr) {
    EXPECT_TRUE(SUCCEEDED(hr) || hr == E_OUTOFMEMORY) << std::hex << hr;
    return SUCCEEDED(hr);
}

TEST_F(OutOfMemory, CreationGivesAWorkingFilterOrNone) {
    Sweep([&](RendererRig&, const Starve& starve) {
        ComPtr<IBaseFilter> filter;
        const auto create = [&] {
            ComPtr<IClassFactory> factory;
            const HRESULT hr =
                module.Call("DllGetClassObject", &CLSID_TestRenderer, &IID_IClassFactory, factory.GetAddressOf());
            return FAILED(hr) ? hr : factory->CreateInstance(nullptr, IID_IBaseFilter, &filter);
        };
        const bool created = Survived(starve(create));
        ASSERT_EQ(!!filter, created);
        if (!filter) return;
        EXPECT_HR(filter->Pause(), S_OK);
        EXPECT_TRUE(FreePin(filter.Get(), PINDIR_INPUT));

        // A lasting shortage is still there when the filter goes.
        const int duringCreation = g_allocations;
        const AllocationHooks hooks(module.handle);
        EXPECT_EQ(filter.Reset(), 0u);
        g_allocations = duringCreation;
    });
}

TEST_F(OutOfMemory, AddMediaTypeLeavesTheListAsItWas) {
    Sweep([](RendererRig& rig, const Starve& starve) {
        const TestMediaType type;
        rig.types->AddMediaType(&type);
        const bool added = Survived(starve([&] { return rig.types->AddMediaType(&type); }));
        long count = 0;
        rig.types->GetMediaTypeCount(&count);
        EXPECT_EQ(count, added ? 2 : 1);
    });
}

TEST_F(OutOfMemory, TheDumpKeepsItsOldName) {
    const TempFile first, second;
    Sweep([&](RendererRig& rig, const Starve& starve) {
        rig.sink->SetFileName(first.Path(), nullptr);
        const bool renamed = Survived(starve([&] { return rig.sink->SetFileName(second.Path(), nullptr); }));
        LPOLESTR name = nullptr;
        rig.sink->GetCurFile(&name, nullptr);
        EXPECT_EQ(TakeTaskString(name), renamed ? second.Path() : first.Path());

        const bool given = Survived(starve([&] { return rig.sink->GetCurFile(&name, nullptr); }));
        EXPECT_EQ(TakeTaskString(name) != L"(null)", given);
    });
}

TEST_F(OutOfMemory, AFilterThatCannotJoinDoesNotKeepTheGraph) {
    Sweep([&](RendererRig& rig, const Starve& starve) {
        const auto filter = module.CreateFilter();
        const bool joined = Survived(starve([&] { return filter->JoinFilterGraph(rig.graph.Get(), L"Name"); }));
        FILTER_INFO info;
        filter->QueryFilterInfo(&info);
        EXPECT_EQ(info.pGraph != nullptr, joined);
        if (info.pGraph) info.pGraph->Release();
    });
}

TEST_F(OutOfMemory, GetPagesGivesAnEmptyList) {
    Sweep([](RendererRig& rig, const Starve& starve) {
        const auto pages = QUERY(ISpecifyPropertyPages, rig.filter);
        CAUUID list = {9, nullptr};
        const bool listed = Survived(starve([&] { return pages->GetPages(&list); }));
        EXPECT_EQ(std::pair(list.cElems, list.pElems != nullptr), std::pair(ULONG{listed}, listed));
        CoTaskMemFree(list.pElems);
    });
}

TEST_F(OutOfMemory, ACaptureAbortsWithoutAThumbnail) {
    const Bytes frame(8 * 6 * 4);
    Sweep([&](RendererRig& rig, const Starve& starve) {
        rig.Connect({8, -6, 4, 3});
        rig.capture->SetThumbnailParameters(0, 160, 120, 0);
        rig.Start();
        const bool captured = Survived(starve([&] { return rig.Send(frame); }));
        EXPECT_EQ(ReadThumbnail(rig.capture.Get()).has_value(), captured);
        EXPECT_EQ(rig.TakeEvents().at(0), (captured ? kComplete : Event{EC_ERRORABORT, E_OUTOFMEMORY}));
    });
}

TEST_F(OutOfMemory, DumpingNeedsNone) {
    const TempFile dump;
    const RendererRig rig;
    QUERY(IMediaSeeking, rig.filter);
    rig.sink->SetFileName(dump.Path(), nullptr);
    rig.filter->Run(0);
    g_allocations = 0;
    g_shortage = {0, true};
    const AllocationHooks hooks(module.handle);
    EXPECT_HR(rig.Send(Bytes{1, 2, 3}), S_OK);
    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(dump.Content(), (Bytes{1, 2, 3}));
}

}  // namespace
