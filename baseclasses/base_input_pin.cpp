#include "baseclasses/base_input_pin.h"

STDMETHODIMP CBaseInputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (ppv && riid == IID_IMemInputPin) return HandOut<IMemInputPin>(this, ppv);
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseInputPin::BeginFlush() {
    CAutoLock lock(m_pLock);
    m_bFlushing = true;
    return S_OK;
}

STDMETHODIMP CBaseInputPin::EndFlush() {
    CAutoLock lock(m_pLock);
    ClearStreamingMarks();
    return S_OK;
}

STDMETHODIMP CBaseInputPin::GetAllocator(IMemAllocator** allocator) {
    if (!allocator) return E_POINTER;
    *allocator = nullptr;
    CAutoLock lock(m_pLock);
    if (!m_pAllocator) {
        const HRESULT hr =
            CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator, &m_pAllocator);
        if (FAILED(hr)) return hr;
    }
    return m_pAllocator.CopyTo(allocator);
}

STDMETHODIMP CBaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL /*readOnly*/) {
    if (!allocator) return E_POINTER;
    CAutoLock lock(m_pLock);
    m_pAllocator = allocator;
    return S_OK;
}

STDMETHODIMP CBaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* /*properties*/) { return E_NOTIMPL; }

STDMETHODIMP CBaseInputPin::ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) {
    if (!samples || !processed) return E_POINTER;
    for (*processed = 0; *processed < count; ++*processed) {
        if (const HRESULT hr = Receive(samples[*processed]); hr != S_OK) return hr;
    }
    return S_OK;
}

// Decommitting wakes an upstream thread that is waiting for a buffer.
HRESULT CBaseInputPin::Inactive() {
    ClearStreamingMarks();
    return m_pAllocator ? m_pAllocator->Decommit() : S_OK;
}

HRESULT CBaseInputPin::BreakConnect() {
    if (!m_pAllocator) return S_OK;
    if (const HRESULT hr = m_pAllocator->Decommit(); FAILED(hr)) return hr;
    m_pAllocator.Reset();
    return S_OK;
}

HRESULT CBaseInputPin::CheckStreaming() const {
    if (m_pFilter->State() == State_Stopped) return VFW_E_WRONG_STATE;
    if (m_bFlushing) return S_FALSE;
    if (m_bRunTimeError) return VFW_E_RUNTIME_ERROR;
    return S_OK;
}

void CBaseInputPin::ClearStreamingMarks() {
    m_bFlushing = false;
    m_bRunTimeError = false;
}
