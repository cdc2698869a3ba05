#pragma once

#include "include/qzv7_test_renderer.h"
#include "tests/support/com_support.h"

// The built module, loaded from the folder of the test program.
class LoadedModule {
public:
    static constexpr WCHAR kFileName[] = L"QZV7TestRenderer.ax";

    LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    ~LoadedModule() { FreeLibrary(handle); }

    // Calls an export that returns an HRESULT.
    template <class... Arguments>
    HRESULT Call(const char* name, Arguments... arguments) const {
        void* address = reinterpret_cast<void*>(GetProcAddress(handle, name));
        return reinterpret_cast<HRESULT(WINAPI*)(Arguments...)>(address)(arguments...);
    }

    std::wstring Path() const;
    ComPtr<IClassFactory> Factory(REFCLSID clsid = CLSID_TestRenderer) const;
    ComPtr<IBaseFilter> CreateFilter() const;

    const HMODULE handle;
};

// The module is registered for as long as this exists.
class RegisteredModule : public LoadedModule {
public:
    RegisteredModule() { REQUIRE(Call("DllRegisterServer")); }
    ~RegisteredModule() { EXPECT_HR(Call("DllUnregisterServer"), S_OK); }
};
