/*
 * Loads the built module directly and creates its filter through the exported DllGetClassObject,
 * so neither step needs a registry entry.
 */
#include "tests/support/loaded_module.h"

LoadedModule::LoadedModule() : handle(LoadLibraryW(kFileName)) {
    Require(handle ? S_OK : HRESULT_FROM_WIN32(GetLastError()), "loading the module");
}

std::wstring LoadedModule::Path() const {
    WCHAR path[MAX_PATH];
    // The returned length sets the size of the string, so a failed call, which returns 0, gives an
    // empty path.
    return {path, GetModuleFileNameW(handle, path, MAX_PATH)};
}

ComPtr<IClassFactory> LoadedModule::Factory(REFCLSID clsid) const {
    ComPtr<IClassFactory> factory;
    REQUIRE(Call("DllGetClassObject", &clsid, &IID_IClassFactory, factory.GetAddressOf()));
    return factory;
}

ComPtr<IBaseFilter> LoadedModule::CreateFilter() const {
    ComPtr<IBaseFilter> filter;
    REQUIRE(Factory()->CreateInstance(nullptr, IID_IBaseFilter, &filter));
    return filter;
}
