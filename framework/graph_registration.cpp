#include "framework/graph_registration.h"

#include <utility>

#include "baseclasses/com_ptr.h"
#include "baseclasses/out_pointer.h"
#include "baseclasses/registry_key.h"
#include "framework/module_path.h"

namespace {

constexpr DWORD kSwitchOn = 255;

// The name that graph viewers look for.
HRESULT CreateGraphMoniker(IUnknown* identity, IMoniker** moniker) {
    WCHAR item[256] = {};
    StringCchPrintfW(item, std::size(item), L"FilterGraph %08x pid %08x", PtrToUint(identity), GetCurrentProcessId());
    return CreateItemMoniker(L"!", item, moniker);
}

}  // namespace

bool IsGraphRegistrationEnabled() {
    std::wstring directory, name, extension;
    if (FAILED(GetModulePathParts(directory, name, extension))) return false;

    WCHAR path[MAX_PATH];
    const HRESULT hr = StringCchPrintfW(path, std::size(path), L"SOFTWARE\\Microsoft\\DirectShow\\Debug\\%s%s",
                                        name.c_str(), extension.c_str());
    if (FAILED(hr)) return false;
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, MAXIMUM_ALLOWED, OutPointer(key)) != ERROR_SUCCESS) return false;

    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegQueryValueExW(key.get(), L"CUSTOM1", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    return status == ERROR_SUCCESS && value == kSwitchOn;
}

HRESULT CGraphRotRegistration::RegisterGraph(IFilterGraph* graph) {
    CAutoLock lock(&m_csRegistration);
    RevokeGraph();
    if (!IsGraphRegistrationEnabled()) return S_FALSE;
    if (!graph) return E_POINTER;

    ComPtr<IUnknown> identity;
    if (const HRESULT hr = graph->QueryInterface(IID_IUnknown, &identity); FAILED(hr)) return hr;
    ComPtr<IRunningObjectTable> table;
    if (FAILED(GetRunningObjectTable(0, &table))) return E_FAIL;
    ComPtr<IMoniker> moniker;
    if (const HRESULT hr = CreateGraphMoniker(identity.Get(), &moniker); FAILED(hr)) return hr;

    DWORD cookie = 0;
    const HRESULT hr = table->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, identity.Get(), moniker.Get(), &cookie);
    m_bRegistered = SUCCEEDED(hr) && cookie != 0;
    if (m_bRegistered) m_dwCookie = cookie;
    return hr;
}

HRESULT CGraphRotRegistration::RevokeGraph() {
    CAutoLock lock(&m_csRegistration);
    if (!m_bRegistered) return S_FALSE;

    // Forgotten first: revoking can destroy the graph, which then makes its filters leave and so comes back here.
    m_bRegistered = false;
    const DWORD cookie = std::exchange(m_dwCookie, 0);
    ComPtr<IRunningObjectTable> table;
    if (const HRESULT hr = GetRunningObjectTable(0, &table); FAILED(hr)) return hr;
    return table->Revoke(cookie);
}
