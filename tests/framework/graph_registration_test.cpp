/*
 * Checks that a filter enters its graph in the Running Object Table, so that a graph viewer can
 * find it, if a registry value asks for it. The filter reads the value when it joins a graph and
 * removes the entry when it leaves, joins another graph or is destroyed. The fixture supplies a
 * filter and a graph that are not yet joined, and each test sets the switch itself.
 */
#include "tests/support/loaded_module.h"
#include "tests/support/test_registry.h"

namespace {

class GraphRegistration : public testing::Test {
protected:
    // Looks the graph up by name, as a graph viewer would.
    static bool IsPublished(const ComPtr<IGraphBuilder>& graph) {
        // The entry's name contains the address of the graph, so the lookup needs the one IUnknown
        // pointer that stands for the object's identity.
        const auto identity = QUERY(IUnknown, graph);
        WCHAR name[40];
        wsprintfW(name, L"FilterGraph %08x pid %08x", PtrToUint(identity.Get()), GetCurrentProcessId());
        ComPtr<IMoniker> moniker;
        ComPtr<IRunningObjectTable> table;
        ComPtr<IUnknown> found;
        REQUIRE(CreateItemMoniker(L"!", name, &moniker));
        REQUIRE(GetRunningObjectTable(0, &table));
        // A matching name is not enough: the object found must also be this very graph.
        return table->GetObject(moniker.Get(), &found) == S_OK && QUERY(IUnknown, found).Get() == identity.Get();
    }

    const LoadedModule module;
    const std::wstring switchKey = std::wstring(L"SOFTWARE\\Microsoft\\DirectShow\\Debug\\") + module.kFileName;
    ComPtr<IBaseFilter> filter = module.CreateFilter();
    const ComPtr<IGraphBuilder> graph = CREATE(IGraphBuilder, CLSID_FilterGraph);
};

TEST_F(GraphRegistration, FollowsTheDebugSwitchAndEndsWhenTheFilterLeaves) {
    // Joins, looks and leaves again in one go, so each call starts without an entry and also
    // proves that leaving removes it.
    const auto isPublishedWhileJoined = [&] {
        REQUIRE(graph->AddFilter(filter.Get(), nullptr));
        const bool published = IsPublished(graph);
        REQUIRE(graph->RemoveFilter(filter.Get()));
        EXPECT_FALSE(IsPublished(graph));
        return published;
    };
    EXPECT_FALSE(isPublishedWhileJoined()) << "no key";
    const TempKey key(HKEY_LOCAL_MACHINE, switchKey);
    EXPECT_FALSE(isPublishedWhileJoined()) << "no value";

    // The switch is on for exactly 255. The bytes 255, 1, 0, 0 make 511 and leave it off. One
    // binary byte of 255 is enough, but the same number in eight bytes is not.
    const struct {
        DWORD type;
        Bytes data;
        bool isOn;
    } cases[] = {
        {REG_DWORD, {255, 0, 0, 0}, true},
        {REG_DWORD, {254, 0, 0, 0}, false},
        {REG_DWORD, {255, 1, 0, 0}, false},
        {REG_BINARY, {255}, true},
        {REG_QWORD, {255, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& each : cases) {
        // The same filter sees each new value without being created again, so the switch is read
        // at every join.
        key.Set("CUSTOM1", each.type, each.data);
        EXPECT_EQ(isPublishedWhileJoined(), each.isOn) << "case " << &each - cases;
    }
}

TEST_F(GraphRegistration, KeepsOneEntryForEachFilterAndNoneAfterIt) {
    const TempKey key(HKEY_LOCAL_MACHINE, switchKey);
    key.Set("CUSTOM1", REG_DWORD, {255, 0, 0, 0});
    const auto secondGraph = CREATE(IGraphBuilder, CLSID_FilterGraph);
    // Called directly instead of through AddFilter, so that the filter moves to the second graph
    // without leaving the first, and neither graph holds a reference to it.
    filter->JoinFilterGraph(graph.Get(), nullptr);
    filter->JoinFilterGraph(secondGraph.Get(), nullptr);
    EXPECT_FALSE(IsPublished(graph));
    EXPECT_TRUE(IsPublished(secondGraph));
    // This was the last reference, so destroying the filter has to remove the entry.
    filter.Reset();
    EXPECT_FALSE(IsPublished(secondGraph));
}

}  // namespace
