// The table through which a module tells the base classes about its COM classes.
#pragma once

#include <span>

#include "baseclasses/filter_mapper.h"
#include "baseclasses/unknown.h"

struct CFactoryTemplate {
    const WCHAR* m_Name;
    const CLSID* m_ClsID;
    // Returns the object with no reference on it, or NULL. An object that comes with a failure in *result is deleted.
    CUnknown* (*m_lpfnNew)(IUnknown* owner, HRESULT* result);
    // Optional. Called as the module is loaded and as it is unloaded, under the loader lock.
    void (*m_lpfnInit)(BOOL loading, const CLSID* clsid);
    // For filters only.
    const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;
};

// The module defines these two.
extern const CFactoryTemplate g_Templates[];
extern const int g_cTemplates;

inline std::span<const CFactoryTemplate> FactoryTemplates() { return {g_Templates, g_Templates + g_cTemplates}; }

// For the module's DllMain. DllGetClassObject and DllCanUnloadNow are defined beside it, ready for export.
BOOL WINAPI DllEntryPoint(HINSTANCE module, DWORD reason, void* reserved);

// For the module's DllRegisterServer and DllUnregisterServer.
HRESULT AMovieDllRegisterServer2(BOOL registering);
