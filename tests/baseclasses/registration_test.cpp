/*
 * Registers and unregisters the module, both through regsvr32 in a process of its own and by
 * calling its exports in this one, and then inspects the registry and the filter mapper. Import
 * hooks, set in the module alone, make the system refuse a class or a key. Each test ends by
 * checking that no class or filter keys are left, so a key that stays behind would also disturb
 * the tests after it.
 */
#include "tests/support/import_hook.h"
#include "tests/support/loaded_module.h"
#include "tests/support/test_registry.h"

namespace {

// Gives the exit code of regsvr32, or the Windows error if it cannot be started, so 0 means
// success in both cases. The /s switch keeps message boxes away, which would otherwise hold up the
// endless wait.
DWORD RunRegsvr32(const std::wstring& arguments) {
    std::wstring command = L"regsvr32 /s " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    // CreateProcessW may write into its command line, so it gets the buffer of a string that can
    // be changed.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return GetLastError();
    }
    DWORD exitCode = 0;
    WaitForSingleObject(process.hProcess, INFINITE);
    // Has to follow the wait, since a running process would report STILL_ACTIVE.
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// Whether the mapper offers the renderer among the filters of this merit or more that have an input pin.
bool IsOfferedAt(DWORD merit) {
    ComPtr<IEnumMoniker> monikers;
    // Zero input types and no exact match leave merit and the need for an input pin as the
    // criteria.
    REQUIRE(CREATE(IFilterMapper2, CLSID_FilterMapper2)
                ->EnumMatchingFilters(&monikers, 0, FALSE, merit, TRUE, 0, nullptr, nullptr, nullptr, FALSE, FALSE, 0,
                                      nullptr, nullptr, nullptr));
    for (ComPtr<IMoniker> moniker; monikers->Next(1, &moniker, nullptr) == S_OK;) {
        ComPtr<IPropertyBag> properties;
        VARIANT name = {};
        REQUIRE(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, &properties));
        REQUIRE(properties->Read(L"FriendlyName", &name, nullptr));
        if (TakeBstr(name.bstrVal) == L"QZV7 Test Renderer") return true;
    }
    return false;
}

void ExpectNoKeys() {
    for (const CLSID& clsid : {CLSID_TestRenderer, CLSID_TestRendererAboutPage}) {
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassKeyPath(clsid)));
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, FilterInstanceKeyPath(clsid)));
    }
}

TEST(Registration, Regsvr32EntersBothClassesAndTheFilterAndRemovesThemAll) {
    const LoadedModule module;
    const std::wstring quotedPath = L"\"" + module.Path() + L"\"";
    ASSERT_EQ(RunRegsvr32(quotedPath), 0u);

    for (const auto& [clsid, name] :
         {std::pair{CLSID_TestRenderer, L"QZV7 Test Renderer"}, {CLSID_TestRendererAboutPage, L"About"}}) {
        const std::wstring server = ClassKeyPath(clsid) + L"\\InprocServer32";
        EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, ClassKeyPath(clsid), nullptr), name);
        EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, server, nullptr), module.Path());
        EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, server, L"ThreadingModel"), L"Both");
    }
    // The two checks together fix the merit at exactly MERIT_DO_NOT_USE, at which automatic graph
    // building passes a filter over.
    EXPECT_TRUE(IsOfferedAt(MERIT_DO_NOT_USE));
    EXPECT_FALSE(IsOfferedAt(MERIT_DO_NOT_USE + 1));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, FilterInstanceKeyPath(CLSID_TestRendererAboutPage)));

    const std::wstring entry = FilterInstanceKeyPath(CLSID_TestRenderer);
    // A foreign value in the instance key must outlast a second registration, so that must not
    // delete and rebuild the key. Unregistering below still has to remove the key with this value
    // in it.
    TempKey(HKEY_CLASSES_ROOT, entry).Set("Setting", REG_SZ, {'x', 0});
    EXPECT_HR(module.Call("DllRegisterServer"), S_OK);
    EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, entry, L"Setting"), L"x") << "kept when registered again";

    EXPECT_EQ(RunRegsvr32(L"/u " + quotedPath), 0u);
    ExpectNoKeys();
    EXPECT_HR(module.Call("DllUnregisterServer"), S_OK) << "a second time";
}

// Acts as a system without the newer mapper class. Other classes, the older mapper among them, are
// still created.
HRESULT WINAPI CreateAllButMapper2(REFCLSID clsid, IUnknown* owner, DWORD context, REFIID riid, void** ppv) {
    return clsid == CLSID_FilterMapper2 ? REGDB_E_CLASSNOTREG : CoCreateInstance(clsid, owner, context, riid, ppv);
}

TEST(Registration, FallsBackOnTheOlderMapper) {
    const LoadedModule module;
    const ImportHook hook(module.handle, "CoCreateInstance", CreateAllButMapper2);
    EXPECT_HR(module.Call("DllRegisterServer"), S_OK);
    // The older mapper writes pin types below the class key, so this key shows that the fallback
    // did the work.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, ClassKeyPath(CLSID_TestRenderer) + L"\\Pins\\Input\\Types"));
    EXPECT_HR(module.Call("DllUnregisterServer"), S_OK);
    ExpectNoKeys();
}

LSTATUS WINAPI DenyKey(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, SECURITY_ATTRIBUTES*, HKEY*, DWORD*) {
    return ERROR_ACCESS_DENIED;
}

TEST(Registration, ReportsARegistryThatRefuses) {
    const LoadedModule module;
    const ImportHook hook(module.handle, "RegCreateKeyExW", DenyKey);
    // The Win32 code from the hook has to come back as the matching HRESULT: ERROR_ACCESS_DENIED
    // becomes E_ACCESSDENIED.
    EXPECT_HR(module.Call("DllRegisterServer"), E_ACCESSDENIED);
    // S_FALSE in place of the access error shows that this call does not even try to create a key.
    EXPECT_HR(QUERY(IAMovieSetup, module.CreateFilter())->Register(), S_FALSE) << "a filter object registers nothing";
    ExpectNoKeys();
}

}  // namespace
