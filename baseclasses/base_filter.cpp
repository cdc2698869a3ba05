#include "baseclasses/base_filter.h"

#include <ranges>

#include "baseclasses/base_pin.h"
#include "baseclasses/enumerator.h"

namespace {

struct PinList {
    using Interface = IEnumPins;
    using Item = IPin*;

    ComPtr<CBaseFilter> filter;

    LONG Version() const { return filter->GetPinVersion(); }
    ULONG Count() const { return filter->GetPinCount(); }
    HRESULT Get(ULONG index, IPin** pin) const { return ComPtr<IPin>(filter->GetPin(index)).CopyTo(pin); }
    static void Discard(IPin* pin) { pin->Release(); }
};

auto PinsOf(CBaseFilter* filter) {
    return std::views::iota(0, filter->GetPinCount()) |
           std::views::transform([filter](int index) { return filter->GetPin(index); });
}

auto ConnectedPinsOf(CBaseFilter* filter) { return PinsOf(filter) | std::views::filter(&CBasePin::IsConnected); }

}  // namespace

CBaseFilter::CBaseFilter(LPCTSTR objectName, IUnknown* owner, CCritSec* lock, REFCLSID clsid)
    : CUnknown(objectName, owner), m_pLock(lock), m_clsid(clsid) {}

STDMETHODIMP CBaseFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IBaseFilter || riid == IID_IMediaFilter || riid == IID_IPersist) {
        return HandOut<IBaseFilter>(this, ppv);
    }
    if (riid == IID_IAMovieSetup) return HandOut<IAMovieSetup>(this, ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = m_clsid;
    return S_OK;
}

STDMETHODIMP CBaseFilter::Stop() {
    CAutoLock lock(m_pLock);
    HRESULT firstFailure = S_OK;
    if (m_State != State_Stopped) {
        for (CBasePin* pin : ConnectedPinsOf(this)) {
            const HRESULT hr = pin->Inactive();
            if (FAILED(hr) && SUCCEEDED(firstFailure)) firstFailure = hr;
        }
    }
    m_State = State_Stopped;
    return firstFailure;
}

STDMETHODIMP CBaseFilter::Pause() {
    CAutoLock lock(m_pLock);
    if (m_State == State_Stopped) {
        for (CBasePin* pin : ConnectedPinsOf(this)) {
            if (const HRESULT hr = pin->Active(); FAILED(hr)) return hr;
        }
    }
    m_State = State_Paused;
    return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME start) {
    CAutoLock lock(m_pLock);
    m_tStart = start;
    if (m_State == State_Stopped) {
        if (const HRESULT hr = Pause(); FAILED(hr)) return hr;
    }
    if (m_State != State_Running) {
        for (CBasePin* pin : ConnectedPinsOf(this)) {
            if (const HRESULT hr = pin->Run(start); FAILED(hr)) return hr;
        }
    }
    m_State = State_Running;
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetState(DWORD /*timeout*/, FILTER_STATE* state) {
    if (!state) return E_POINTER;
    *state = m_State;
    return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* clock) {
    CAutoLock lock(m_pLock);
    m_pClock = clock;
    return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** clock) {
    if (!clock) return E_POINTER;
    CAutoLock lock(m_pLock);
    return m_pClock.CopyTo(clock);
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** pins) { return CEnumerator<PinList>::Create({this}, pins); }

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR id, IPin** pin) {
    if (!pin) return E_POINTER;
    *pin = nullptr;
    if (!id) return E_POINTER;
    CAutoLock lock(m_pLock);
    for (CBasePin* candidate : PinsOf(this)) {
        if (candidate->Name() == id) return ComPtr<IPin>(candidate).CopyTo(pin);
    }
    return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
    if (!info) return E_POINTER;
    CAutoLock lock(m_pLock);
    StringCchCopyW(info->achName, std::size(info->achName), m_pName ? m_pName.get() : L"");  // cuts a long name
    return ComPtr<IFilterGraph>(m_pGraph).CopyTo(&info->pGraph);
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    HeapString nameCopy = name ? CopyToHeap(name) : nullptr;
    if (name && !nameCopy) return E_OUTOFMEMORY;
    ComPtr<IMediaEventSink> sink;
    if (graph) graph->QueryInterface(IID_IMediaEventSink, &sink);

    CAutoLock lock(m_pLock);
    m_pName = std::move(nameCopy);
    m_pGraph = graph;
    m_pSink = sink.Get();
    return S_OK;
}

STDMETHODIMP CBaseFilter::Register() {
    const AMOVIESETUP_FILTER* setup = GetSetupData();
    return setup ? RegisterWithFilterMapper(*setup) : S_FALSE;
}

STDMETHODIMP CBaseFilter::Unregister() {
    const AMOVIESETUP_FILTER* setup = GetSetupData();
    return setup ? UnregisterFromFilterMapper(*setup) : S_FALSE;
}

HRESULT CBaseFilter::StreamTime(REFERENCE_TIME* time) {
    CAutoLock lock(m_pLock);
    if (!m_pClock) return VFW_E_NO_CLOCK;
    if (const HRESULT hr = m_pClock->GetTime(time); FAILED(hr)) return hr;
    *time -= m_tStart;
    return S_OK;
}

HRESULT CBaseFilter::NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2) {
    IMediaEventSink* sink = m_pSink;
    if (!sink) return E_NOTIMPL;
    if (code == EC_COMPLETE) param2 = reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this));
    return sink->Notify(code, param1, param2);
}
