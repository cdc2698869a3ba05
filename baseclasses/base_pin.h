#pragma once

#include <dshow.h>

#include <string_view>

#include "baseclasses/base_filter.h"
#include "baseclasses/media_type.h"

// The receiving end of a connection. A pin belongs to its filter, which deletes it: its references are the filter's.
class CBasePin : public CUnknown, public IPin, public IQualityControl {
public:
    // The pin name must outlive the pin.
    CBasePin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, LPCWSTR pinName);

    DELEGATE_IUNKNOWN_TO_OWNER
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) NonDelegatingAddRef() override { return m_pFilter->AddRef(); }
    STDMETHODIMP_(ULONG) NonDelegatingRelease() override { return m_pFilter->Release(); }

    // IPin
    STDMETHODIMP Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin** pin) override;
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
    STDMETHODIMP QueryId(LPWSTR* id) override;
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override;
    STDMETHODIMP QueryInternalConnections(IPin** pins, ULONG* count) override;

    // IQualityControl
    STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;
    STDMETHODIMP SetSink(IQualityControl* sink) override;

    // The filter calls these on a connected pin as its state changes, with the lock held.
    virtual HRESULT Active() = 0;
    virtual HRESULT Inactive() = 0;
    virtual HRESULT Run(REFERENCE_TIME start) = 0;

    // S_OK for a type that the pin can take.
    virtual HRESULT CheckMediaType(const CMediaType* proposed) = 0;
    // The types that the pin proposes itself: S_OK for each, by position. By default there are none.
    virtual HRESULT GetMediaType(int position, CMediaType* type);
    // Undoes what the connection has set up.
    virtual HRESULT BreakConnect() = 0;

    std::wstring_view Name() const { return m_pszName; }
    // With the lock held.
    bool IsConnected() const { return m_pConnected; }

protected:
    CBaseFilter* const m_pFilter;
    CCritSec* const m_pLock;

private:
    const LPCWSTR m_pszName;
    ComPtr<IPin> m_pConnected;
    CMediaType m_ConnectionType;
};
