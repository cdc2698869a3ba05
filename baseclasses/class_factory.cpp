#include <atomic>
#include <new>

#include "baseclasses/factory_template.h"

namespace {

// Counted apart from the objects, so that a host that unlocks once too often cannot unload the module under them.
std::atomic<long> g_cServerLocks = 0;

class CClassFactory final : public CUnknown, public IClassFactory {
public:
    explicit CClassFactory(const CFactoryTemplate& row) : CUnknown(nullptr, nullptr), m_Template(row) {}

    DELEGATE_IUNKNOWN_TO_OWNER

    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
        if (ppv && riid == IID_IClassFactory) return HandOut<IClassFactory>(this, ppv);
        return CUnknown::NonDelegatingQueryInterface(riid, ppv);
    }

    STDMETHODIMP CreateInstance(IUnknown* owner, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (owner && riid != IID_IUnknown) return E_NOINTERFACE;  // only through its IUnknown can the owner hold it

        HRESULT hr = S_OK;
        CUnknown* object = m_Template.m_lpfnNew(owner, &hr);
        if (SUCCEEDED(hr)) return HandOutNewObject(object, riid, ppv);
        delete object;
        return hr;
    }

    STDMETHODIMP LockServer(BOOL lock) override {
        g_cServerLocks += lock ? 1 : -1;
        return S_OK;
    }

private:
    const CFactoryTemplate& m_Template;
};

}  // namespace

BOOL WINAPI DllEntryPoint(HINSTANCE module, DWORD reason, void* /*reserved*/) {
    if (reason != DLL_PROCESS_ATTACH && reason != DLL_PROCESS_DETACH) return TRUE;
    const bool loading = reason == DLL_PROCESS_ATTACH;
    if (loading) g_hInst = module;
    for (const CFactoryTemplate& row : FactoryTemplates()) {
        if (row.m_lpfnInit) row.m_lpfnInit(loading, row.m_ClsID);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    for (const CFactoryTemplate& row : FactoryTemplates()) {
        if (*row.m_ClsID == clsid) return HandOutNewObject(new (std::nothrow) CClassFactory(row), riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() { return CModuleLock::IsAnyHeld() || g_cServerLocks > 0 ? S_FALSE : S_OK; }
