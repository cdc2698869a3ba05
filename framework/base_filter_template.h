#pragma once

#include <string>
#include <vector>

#include "baseclasses/base_filter.h"
#include "baseclasses/persist_stream.h"
#include "framework/filter_about.h"
#include "framework/graph_registration.h"
#include "framework/page_registry.h"
#include "framework/settings_registry_io.h"
#include "framework/simple_buffer.h"

// What all QZV7 filters add to a DirectShow base filter: a name that carries the module's version, property pages,
// settings in a stream and in the registry, About information, and the graph's entry in the running object table.
//
// A derived filter supplies IUnknown for the added interfaces. Its constructor ends with AddPage, SetFilterName and
// LoadSettingsFromRegistry, and its destructor calls SaveSettingsToRegistry: only there are its overrides in force.
template <class Base>
class CQZV7BaseFilterTml : public Base,
                           public ISpecifyPropertyPages,
                           public CPersistStream,
                           public CQZV7PropertyPageLoader,
                           public CQZV7BaseFilterAbout,
                           public IQZV7XMLSettings {
public:
    // Throws when memory runs out.
    CQZV7BaseFilterTml(LPCTSTR objectName, IUnknown* owner, CCritSec* lock, REFCLSID clsid)
        : Base(objectName, owner, lock, clsid), m_SettingsIO(clsid, nullptr, kMaxRegistryValueBytes) {}

    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IBaseFilter; GetClassID also answers for IPersistStream
    STDMETHODIMP GetClassID(CLSID* clsid) override { return Base::GetClassID(clsid); }
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP QueryVendorInfo(LPWSTR* /*vendor*/) override { return E_NOTIMPL; }

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* pages) override;

    // IQZV7XMLSettings: a filter that overrides both has its settings kept in streams and in the registry
    STDMETHODIMP SetXML(BSTR text) override;
    STDMETHODIMP GetXML(BSTR* text, LPCWSTR section) override;

    // CPersistStream. A save and a load share a buffer and must not overlap.
    int SizeMax() override { return m_nMaxSettingSize; }
    HRESULT WriteToStream(IStream* stream) override;
    HRESULT ReadFromStream(IStream* stream) override;

    // Called when stored settings are missing or cannot be read in full.
    virtual void ApplyDefaultSettings() {}
    // The sections, always in the same order. May throw when memory runs out.
    virtual HRESULT GetSettingsSectionNames(std::vector<std::wstring>& names) = 0;
    // Posts EC_ERRORABORT and returns its argument. Takes no lock.
    virtual HRESULT AbortWithError(HRESULT error);

    // The name to go by until a graph gives another. S_FALSE for NULL.
    HRESULT SetFilterName(LPCWSTR name);

    // `filter` answers the two hooks.
    HRESULT LoadSettingsFromRegistry(CQZV7BaseFilterTml* filter);
    HRESULT SaveSettingsToRegistry(CQZV7BaseFilterTml* filter);

protected:
    // While false, IPersistStream is refused and nothing is saved to the registry.
    bool m_bPersist = true;

private:
    static constexpr DWORD kMaxRegistryValueBytes = 0x100000;

    HRESULT BuildVersionedName(LPCWSTR name);

    std::vector<std::wstring> SectionNames();
    HRESULT StoreSections(const std::vector<std::wstring>& names, auto store);
    bool LoadSectionFromRegistry(const std::wstring& name);
    HRESULT WriteSettingString(IStream* stream, BSTR* text);
    HRESULT ReadSettingString(IStream* stream, BSTR* text);

    CQZV7FilterSettingsRegistryIO m_SettingsIO;
    CDSFSimpleBuffer m_StreamBuffer;
    std::wstring m_strName;
    std::wstring m_strVersion;
    const int m_nMaxSettingSize = 0x200000;
    CGraphRotRegistration m_RotRegistration;
};

#include "framework/base_filter_template_identity.h"
#include "framework/base_filter_template_settings.h"
