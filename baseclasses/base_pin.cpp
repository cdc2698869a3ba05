#include "baseclasses/base_pin.h"

#include "baseclasses/enumerator.h"
#include "baseclasses/task_memory.h"

namespace {

struct MediaTypeList {
    using Interface = IEnumMediaTypes;
    using Item = AM_MEDIA_TYPE*;

    ComPtr<CBasePin> pin;

    LONG Version() const { return 1; }

    ULONG Count() const {
        for (ULONG count = 0;; ++count) {
            CMediaType type;
            if (pin->GetMediaType(count, &type) != S_OK) return count;
        }
    }

    HRESULT Get(ULONG index, AM_MEDIA_TYPE** item) const {
        CMediaType type;
        if (const HRESULT hr = pin->GetMediaType(index, &type); FAILED(hr)) return hr;
        *item = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
        if (!*item) return E_OUTOFMEMORY;
        **item = type.Detach();
        return S_OK;
    }

    static void Discard(AM_MEDIA_TYPE* item) {
        FreeMediaType(*item);
        CoTaskMemFree(item);
    }
};

}  // namespace

CBasePin::CBasePin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, LPCWSTR pinName)
    : CUnknown(objectName, nullptr), m_pFilter(filter), m_pLock(lock), m_pszName(pinName) {}

STDMETHODIMP CBasePin::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IPin) return HandOut<IPin>(this, ppv);
    if (riid == IID_IQualityControl) return HandOut<IQualityControl>(this, ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// Connections are made from the output pin.
STDMETHODIMP CBasePin::Connect(IPin* receiver, const AM_MEDIA_TYPE* /*type*/) {
    return receiver ? E_UNEXPECTED : E_POINTER;
}

STDMETHODIMP CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    if (!connector || !type) return E_POINTER;
    CAutoLock lock(m_pLock);
    if (m_pConnected) return VFW_E_ALREADY_CONNECTED;
    if (m_pFilter->State() != State_Stopped) return VFW_E_NOT_STOPPED;

    PIN_DIRECTION direction = PINDIR_INPUT;
    if (const HRESULT hr = connector->QueryDirection(&direction); FAILED(hr)) return hr;
    if (direction != PINDIR_OUTPUT) return VFW_E_INVALID_DIRECTION;

    CMediaType proposed;
    if (const HRESULT hr = proposed.Set(*type); FAILED(hr)) return hr;
    if (CheckMediaType(&proposed) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;

    m_ConnectionType = std::move(proposed);
    m_pConnected = connector;
    return S_OK;
}

STDMETHODIMP CBasePin::Disconnect() {
    CAutoLock lock(m_pLock);
    if (m_pFilter->State() != State_Stopped) return VFW_E_NOT_STOPPED;
    if (!m_pConnected) return S_FALSE;
    if (const HRESULT hr = BreakConnect(); FAILED(hr)) return hr;
    m_ConnectionType = {};
    m_pConnected.Reset();
    return S_OK;
}

STDMETHODIMP CBasePin::ConnectedTo(IPin** pin) {
    if (!pin) return E_POINTER;
    CAutoLock lock(m_pLock);
    m_pConnected.CopyTo(pin);
    return m_pConnected ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    CAutoLock lock(m_pLock);
    if (m_pConnected) return CopyMediaType(type, m_ConnectionType);
    *type = {};
    return VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* info) {
    if (!info) return E_POINTER;
    info->dir = PINDIR_INPUT;
    StringCchCopyW(info->achName, std::size(info->achName), m_pszName);
    return ComPtr<IBaseFilter>(m_pFilter).CopyTo(&info->pFilter);
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* direction) {
    if (!direction) return E_POINTER;
    *direction = PINDIR_INPUT;
    return S_OK;
}

STDMETHODIMP CBasePin::QueryId(LPWSTR* id) { return id ? CopyToTaskMemory(m_pszName, id) : E_POINTER; }

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    CMediaType proposed;
    return SUCCEEDED(proposed.Set(*type)) && CheckMediaType(&proposed) == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** types) {
    return CEnumerator<MediaTypeList>::Create({this}, types);
}

STDMETHODIMP CBasePin::QueryInternalConnections(IPin** /*pins*/, ULONG* /*count*/) { return E_NOTIMPL; }

// Quality messages travel upstream, and nothing here drops samples or sends any: there is nothing to act on or to
// redirect.
STDMETHODIMP CBasePin::Notify(IBaseFilter* sender, Quality /*quality*/) { return sender ? S_OK : E_POINTER; }
STDMETHODIMP CBasePin::SetSink(IQualityControl* /*sink*/) { return S_OK; }

HRESULT CBasePin::GetMediaType(int /*position*/, CMediaType* /*type*/) { return E_UNEXPECTED; }
