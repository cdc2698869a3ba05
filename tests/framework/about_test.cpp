/*
 * Checks what a filter tells about its module's version resource, first for a test filter with a
 * resource made for the purpose, then for the renderer with the version functions of the system
 * hooked. The resource is read on demand: a failed read is repeated at the next call, while a
 * successful one is kept. The second test depends on this order and removes its hooks step by
 * step.
 */
#include "tests/framework/test_filter.h"
#include "tests/support/import_hook.h"
#include "tests/support/loaded_module.h"

namespace {

using Properties = std::vector<std::pair<std::wstring, std::wstring>>;

Properties PropertiesOf(IQZV7FilterAbout* about) {
    Properties properties;
    // The number of entries so far serves as the next index. The loop compares with S_OK because
    // VFW_S_NO_MORE_ITEMS is also a success code, and a test with SUCCEEDED would not end.
    for (BSTR label, value; about->GetFileProperty(properties.size(), &label, &value) == S_OK;) {
        properties.emplace_back(TakeBstr(label), TakeBstr(value));
    }
    return properties;
}

TEST(About, ListsTheFixedVersionsAndThenTheFirstTranslationsStrings) {
    TestFilter filter;
    EXPECT_EQ(PropertiesOf(&filter), (Properties{{L"Product Version", L"9.8.7.6"},
                                                 {L"File Version", L"2.0.7.65535"},
                                                 {L"Product Name", L"first in the table"},
                                                 {L"Comments", L"a remark"},
                                                 {L"Private Build", L""},
                                                 {L"Special Build", L"last in the table"}}));
    // A marker that is compared by address and is not a real BSTR. A call refused for a null
    // pointer must leave it alone, while an index out of range sets both results to null.
    OLECHAR untouched[] = L"";
    BSTR label = untouched, value = untouched;
    EXPECT_HR(filter.GetFileProperty(0, &label, nullptr), E_POINTER);
    EXPECT_EQ(label, untouched);
    EXPECT_HR(filter.GetFileProperty(-1, &label, &value), VFW_S_NO_MORE_ITEMS);
    EXPECT_TRUE(!label && !value);

    int numbers[4] = {};
    BSTR comments = nullptr;
    EXPECT_HR(filter.GetVersion(&numbers[0], &numbers[1], &numbers[2], &numbers[3], &comments), S_OK);
    // These are the parts of the file version, not of the product version 9.8.7.6. The last part
    // is the largest that 16 bits can hold.
    EXPECT_EQ(std::to_array(numbers), (std::array{2, 0, 7, 65535}));
    EXPECT_EQ(TakeBstr(comments), L"a remark");
    EXPECT_HR(filter.GetVersion(nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_HR(filter.GetVendorInfo(nullptr, nullptr, nullptr), S_OK);
}

DWORD WINAPI FindNoResource(LPCWSTR, DWORD*) { return 0; }
BOOL WINAPI FindNoEntry(const void*, LPCWSTR, void**, UINT*) { return FALSE; }

TEST(About, FailsWithoutAVersionResourceAndTriesAgainUntilItHasRead) {
    const LoadedModule module;
    // Held in an optional so that the hook can be taken out in mid-test while the filter lives on.
    std::optional<ImportHook> noResource(std::in_place, module.handle, "GetFileVersionInfoSizeW", FindNoResource);
    const auto filter = module.CreateFilter();
    const auto about = QUERY(IQZV7FilterAbout, filter);
    BSTR label, value;
    EXPECT_EQ(FilterName(filter.Get()), L"QZV7 Test Renderer");
    // Null out pointers are allowed here, as the test above shows, so the failure must come from
    // reading the resource.
    EXPECT_HR(about->GetVendorInfo(nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_HR(about->GetVersion(nullptr, nullptr, nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_HR(about->GetFileProperty(0, &label, &value), E_FAIL);
    noResource.reset();

    const Properties bare = {{L"Product Version", L"0.0.0.0"}, {L"File Version", L"0.0.0.0"}};
    {
        // The resource is found but has no entries. That counts as a successful read with zero
        // versions and no strings.
        const ImportHook emptyResource(module.handle, "VerQueryValueW", FindNoEntry);
        EXPECT_EQ(PropertiesOf(about.Get()), bare);
    }
    // The hook is gone, and a new read would find the real versions, so the zeros must come from
    // the stored result.
    EXPECT_EQ(PropertiesOf(about.Get()), bare) << "a successful read is final";
}

}  // namespace
