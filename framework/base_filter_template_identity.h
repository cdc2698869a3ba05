// How CQZV7BaseFilterTml presents itself: interfaces, name, graph and pages. Included by base_filter_template.h.
#pragma once

#include <algorithm>
#include <cwchar>

#include "baseclasses/hresult.h"

template <class Base>
STDMETHODIMP CQZV7BaseFilterTml<Base>::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_ISpecifyPropertyPages) {
        return HasPages() ? HandOut<ISpecifyPropertyPages>(this, ppv) : E_NOINTERFACE;
    }
    if (riid == IID_IPersistStream) return m_bPersist ? HandOut<IPersistStream>(this, ppv) : E_NOINTERFACE;
    if (riid == IID_IQZV7FilterAbout) return HandOut<IQZV7FilterAbout>(this, ppv);
    if (riid == IID_IQZV7XMLSettings) return HandOut<IQZV7XMLSettings>(this, ppv);
    return Base::NonDelegatingQueryInterface(riid, ppv);
}

template <class Base>
STDMETHODIMP CQZV7BaseFilterTml<Base>::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    CAutoLock lock(this->m_pLock);
    if (const HRESULT hr = Base::JoinFilterGraph(graph, name); FAILED(hr)) return hr;
    if (const HRESULT hr = BuildVersionedName(name); FAILED(hr)) {
        // A graph that was refused will never ask the filter to leave, so its pointer would dangle.
        Base::JoinFilterGraph(nullptr, nullptr);
        return hr;
    }

    // The table only serves debugging: its failures never keep a filter out of a graph.
    if (graph) {
        m_RotRegistration.RegisterGraph(ComPtr<IFilterGraph>(graph).Get());
    } else {
        m_RotRegistration.RevokeGraph();
    }
    return S_OK;
}

template <class Base>
STDMETHODIMP CQZV7BaseFilterTml<Base>::GetPages(CAUUID* pages) {
    if (!pages) return E_POINTER;
    *pages = {};
    return CatchOutOfMemory([&] {
        std::vector<CPageRegistration> own = GetPageList();
        std::erase_if(own, [this](const CPageRegistration& entry) { return entry.clsidFilter != this->m_clsid; });
        if (own.empty()) return E_UNEXPECTED;

        pages->pElems = static_cast<CLSID*>(CoTaskMemAlloc(own.size() * sizeof(CLSID)));
        if (!pages->pElems) return E_OUTOFMEMORY;
        std::ranges::transform(own, pages->pElems, &CPageRegistration::clsidPage);
        pages->cElems = own.size();
        return S_OK;
    });
}

template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::AbortWithError(HRESULT error) {
    this->NotifyEvent(EC_ERRORABORT, error, 0);
    return error;
}

template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::SetFilterName(LPCWSTR name) {
    CAutoLock lock(this->m_pLock);
    if (!name) return S_FALSE;
    return CatchOutOfMemory([&] {
        std::wstring copy = name;
        int major = 0, minor = 0, build = 0, revision = 0;
        if (SUCCEEDED(GetVersion(&major, &minor, &build, &revision, nullptr))) {
            m_strVersion = VersionText({major, minor, build, revision}).text;
        }
        m_strName = std::move(copy);
        return BuildVersionedName(m_strName.c_str());
    });
}

// With the filter lock held. Without a name, the stored one stands in.
template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::BuildVersionedName(LPCWSTR name) {
    constexpr size_t kRoomForFixedText = 20;
    const LPCWSTR stem = name ? name : m_strName.c_str();
    const size_t capacity = std::wcslen(stem) + m_strVersion.size() + kRoomForFixedText;
    this->m_pName.reset(new (std::nothrow) WCHAR[capacity]());
    WCHAR* const text = this->m_pName.get();
    if (!text) return E_OUTOFMEMORY;

    // A graph that is loaded from a file hands back the name with the version already in it.
    const bool hasVersion = name && std::wcsstr(name, L"ver.:");
    if (*stem && !m_strVersion.empty() && !hasVersion) {
        return StringCchPrintfW(text, capacity, L"%s ver.: %s.", stem, m_strVersion.c_str());
    }
    return StringCchCopyW(text, capacity, name && *name ? name : L"Unknown....");
}
