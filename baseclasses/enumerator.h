#pragma once

#include <dshow.h>

#include <algorithm>
#include <new>

#include "baseclasses/crit_sec.h"
#include "baseclasses/unknown.h"

// IEnumPins and IEnumMediaTypes, which differ only in what they list. A Source is a copyable view of the list that
// keeps its owner alive:
//
//     using Interface, Item;                 the enumerator's interface and what it hands out
//     LONG Version() const;                  changes when the list does
//     ULONG Count() const;
//     HRESULT Get(ULONG, Item*) const;       an item that the caller will own
//     static void Discard(Item);
template <class Source>
class CEnumerator final : public CUnknown, public Source::Interface {
    using Interface = typename Source::Interface;
    using Item = typename Source::Item;

public:
    static HRESULT Create(const Source& source, Interface** enumerator) {
        return Create(source, source.Version(), 0, enumerator);
    }

    DELEGATE_IUNKNOWN_TO_OWNER

    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
        if (ppv && riid == __uuidof(Interface)) return HandOut<Interface>(this, ppv);
        return CUnknown::NonDelegatingQueryInterface(riid, ppv);
    }

    STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override {
        if (!items) return E_POINTER;
        if (!fetched && count > 1) return E_INVALIDARG;
        if (fetched) *fetched = 0;
        CAutoLock lock(&m_csPosition);
        if (IsStale()) return VFW_E_ENUM_OUT_OF_SYNC;

        const ULONG available = std::min(count, Remaining());
        for (ULONG i = 0; i < available; ++i) {
            if (const HRESULT hr = m_Source.Get(m_Position + i, &items[i]); FAILED(hr)) {
                while (i > 0) Source::Discard(items[--i]);
                return hr;
            }
        }
        m_Position += available;
        if (fetched) *fetched = available;
        return available == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override {
        CAutoLock lock(&m_csPosition);
        if (IsStale()) return VFW_E_ENUM_OUT_OF_SYNC;
        if (count > Remaining()) return S_FALSE;
        m_Position += count;
        return S_OK;
    }

    STDMETHODIMP Reset() override {
        CAutoLock lock(&m_csPosition);
        m_Version = m_Source.Version();
        m_Position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** clone) override {
        CAutoLock lock(&m_csPosition);
        return Create(m_Source, m_Version, m_Position, clone);
    }

private:
    CEnumerator(const Source& source, LONG version, ULONG position)
        : CUnknown(nullptr, nullptr), m_Source(source), m_Version(version), m_Position(position) {}

    static HRESULT Create(const Source& source, LONG version, ULONG position, Interface** enumerator) {
        if (!enumerator) return E_POINTER;
        return HandOutNewObject(new (std::nothrow) CEnumerator(source, version, position), __uuidof(Interface),
                                reinterpret_cast<void**>(enumerator));
    }

    bool IsStale() const { return m_Version != m_Source.Version(); }
    ULONG Remaining() const { return m_Source.Count() - m_Position; }

    const Source m_Source;
    CCritSec m_csPosition;
    LONG m_Version;
    ULONG m_Position;
};
