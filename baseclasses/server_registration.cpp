#include <cwchar>

#include "baseclasses/factory_template.h"
#include "baseclasses/hresult.h"
#include "baseclasses/out_pointer.h"
#include "baseclasses/registry_key.h"

namespace {

// A class's key below HKEY_CLASSES_ROOT.
struct ClassKeyPath {
    WCHAR text[64];

    explicit ClassKeyPath(REFCLSID clsid) {
        WCHAR clsidText[40];
        StringFromGUID2(clsid, clsidText, std::size(clsidText));
        StringCchPrintfW(text, std::size(text), L"CLSID\\%ls", clsidText);
    }
};

LSTATUS CreateKey(HKEY parent, LPCWSTR path, RegistryKey& key) {
    return RegCreateKeyExW(parent, path, 0, nullptr, 0, KEY_WRITE, nullptr, OutPointer(key), nullptr);
}

LSTATUS SetText(const RegistryKey& key, LPCWSTR name, LPCWSTR text) {
    const DWORD size = (std::wcslen(text) + 1) * sizeof(WCHAR);
    return RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size);
}

HRESULT RegisterServer(const CFactoryTemplate& row, LPCWSTR modulePath) {
    RegistryKey classKey;
    RegistryKey serverKey;
    LSTATUS status = CreateKey(HKEY_CLASSES_ROOT, ClassKeyPath(*row.m_ClsID).text, classKey);
    if (status == ERROR_SUCCESS) status = SetText(classKey, nullptr, row.m_Name);
    if (status == ERROR_SUCCESS) status = CreateKey(classKey.get(), L"InprocServer32", serverKey);
    if (status == ERROR_SUCCESS) status = SetText(serverKey, nullptr, modulePath);
    if (status == ERROR_SUCCESS) status = SetText(serverKey, L"ThreadingModel", L"Both");
    return HRESULT_FROM_WIN32(status);
}

HRESULT UnregisterServer(const CFactoryTemplate& row) {
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKeyPath(*row.m_ClsID).text);
    return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

// Both stop at the first row that fails.
HRESULT ForEachServer(auto action) {
    for (const CFactoryTemplate& row : FactoryTemplates()) {
        if (const HRESULT hr = row.m_Name ? action(row) : S_OK; FAILED(hr)) return hr;
    }
    return S_OK;
}

HRESULT ForEachFilter(HRESULT (*action)(const AMOVIESETUP_FILTER&)) {
    return ForEachServer([action](const CFactoryTemplate& row) {
        return row.m_pAMovieSetup_Filter ? action(*row.m_pAMovieSetup_Filter) : S_OK;
    });
}

HRESULT RegisterModule() {
    WCHAR path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(g_hInst, path, std::size(path));
    if (length == 0 || length == std::size(path)) return HResultFromLastError();

    const HRESULT hr = ForEachServer([&](const CFactoryTemplate& row) { return RegisterServer(row, path); });
    return FAILED(hr) ? hr : ForEachFilter(RegisterWithFilterMapper);
}

HRESULT UnregisterModule() {
    const HRESULT hr = ForEachFilter(UnregisterFromFilterMapper);
    return FAILED(hr) ? hr : ForEachServer(UnregisterServer);
}

}  // namespace

HRESULT AMovieDllRegisterServer2(BOOL registering) { return registering ? RegisterModule() : UnregisterModule(); }
