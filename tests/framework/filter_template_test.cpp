/*
 * Checks what the filter template adds to a filter: a display name with the module's version, a
 * list of property pages for each class, and the report of a fatal error to the graph. The test
 * filter is a plain object here, partly used without a graph, while the renderer runs in a real
 * one. Page registrations outlive the filter that made them and are shared by the whole program,
 * so the order of the steps in the page tests matters.
 */
#include "tests/framework/test_filter.h"
#include "tests/support/renderer_rig.h"

namespace {

TEST(FilterName, CarriesTheModulesVersionOnce) {
    TestFilter filter;
    EXPECT_EQ(FilterName(&filter), L"");
    filter.JoinFilterGraph(nullptr, L"Early");
    EXPECT_EQ(FilterName(&filter), L"Early") << "no version is known yet";
    filter.JoinFilterGraph(nullptr, nullptr);
    EXPECT_EQ(FilterName(&filter), L"Unknown....");

    EXPECT_HR(filter.SetFilterName(L"Own"), S_OK);
    // A null name is declined with S_FALSE and leaves the name set before in place, as the next
    // check shows.
    EXPECT_HR(filter.SetFilterName(nullptr), S_FALSE);
    EXPECT_EQ(FilterName(&filter), L"Own ver.: 2.0.7.65535.");

    const std::wstring tooLong(300, L'x');
    // A percent sign must not act as a format. A name that already has the suffix, as from a saved
    // graph, does not get a second one, but the suffix in capitals is not recognised. Null brings
    // back the filter's own name, and a text of 300 characters is cut to 127, which leaves room
    // for the terminator but not for a version.
    const std::pair<LPCWSTR, std::wstring> cases[] = {
        {L"100%s", L"100%s ver.: 2.0.7.65535."}, {L"Saved ver.: 1.", L"Saved ver.: 1."},
        {L"VER.:", L"VER.: ver.: 2.0.7.65535."}, {L"", L"Unknown...."},
        {nullptr, L"Own ver.: 2.0.7.65535."},    {tooLong.c_str(), tooLong.substr(0, MAX_FILTER_NAME - 1)},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_HR(filter.JoinFilterGraph(nullptr, given), S_OK);
        EXPECT_EQ(FilterName(&filter), expected);
    }
}

TEST(FilterName, OfTheRendererInARealGraphHasTheVersionOfTheBuild) {
    const RendererRig rig;
    EXPECT_EQ(FilterName(rig.filter.Get()), L"Renderer ver.: " QZV7_VERSION ".");
    rig.graph->RemoveFilter(rig.filter.Get());
    // Leaving the graph resets the name to the filter's own, again with the version.
    EXPECT_EQ(FilterName(rig.filter.Get()), L"QZV7 Test Renderer ver.: " QZV7_VERSION ".");
}

std::vector<CLSID> PagesOf(IBaseFilter* filter) {
    CAUUID pages;
    REQUIRE(QUERY(ISpecifyPropertyPages, filter)->GetPages(&pages));
    std::vector<CLSID> list(pages.pElems, pages.pElems + pages.cElems);
    // GetPages allocates the array for its caller, so it is copied first and then freed.
    CoTaskMemFree(pages.pElems);
    return list;
}

// The only test that registers pages in this program, since they cannot be taken back.
TEST(PropertyPages, AreListedForEachClassOnceAndInOrder) {
    const CLSID first = {1, 0, 0, {}}, second = {2, 0, 0, {}}, otherClass = {3, 0, 0, {}};
    TestFilter filter;
    TestFilter other(otherClass);
    ComPtr<ISpecifyPropertyPages> pages;
    EXPECT_HR(filter.QueryInterface(IID_ISpecifyPropertyPages, &pages), E_NOINTERFACE);

    other.AddPage({first, otherClass});
    // The page was added through the other object and for another class, yet this filter now
    // offers the interface as well. Its own list is still empty, which GetPages reports as an
    // error with a count of 0.
    ASSERT_HR(filter.QueryInterface(IID_ISpecifyPropertyPages, &pages), S_OK);
    CAUUID none = {9, nullptr};
    EXPECT_HR(pages->GetPages(&none), E_UNEXPECTED);
    EXPECT_EQ(none.cElems, 0u);

    for (const CLSID& page : {second, first, second}) EXPECT_HR(filter.AddPage({page, CLSID_TestFilter}), S_OK);
    // A repeated page is accepted with S_OK but listed once, at the place where it first appeared.
    // The other class keeps its own list.
    EXPECT_EQ(PagesOf(&filter), (std::vector{second, first}));
    EXPECT_EQ(PagesOf(&other), std::vector{first});
}

TEST(PropertyPages, OfTheRendererAreTheAboutPageHoweverManyRenderersThereAre) {
    const LoadedModule module;
    // This filter is gone again at the end of the line. The next one must not add the page a
    // second time.
    module.CreateFilter();
    EXPECT_EQ(PagesOf(module.CreateFilter().Get()), std::vector{CLSID_TestRendererAboutPage});
}

TEST(AbortWithError, ReachesTheApplicationOnlyInsideAGraph) {
    // Declared before the rig, so that the graph is destroyed first and lets go of this stack
    // object while it still exists.
    TestFilter filter;
    const RendererRig rig;
    EXPECT_HR(filter.AbortWithError(E_ABORT), E_ABORT);
    rig.graph->AddFilter(&filter, nullptr);
    EXPECT_HR(filter.AbortWithError(E_HANDLE), E_HANDLE);
    EXPECT_EQ(rig.TakeEvents(), (Events{{EC_ERRORABORT, E_HANDLE}}));
}

}  // namespace
