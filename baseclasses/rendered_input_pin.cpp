#include "baseclasses/rendered_input_pin.h"

CRenderedInputPin::CRenderedInputPin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* /*result*/,
                                     LPCWSTR pinName)
    : CBaseInputPin(objectName, filter, lock, pinName) {}

STDMETHODIMP CRenderedInputPin::EndOfStream() {
    if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
    const bool isFirst = !m_bAtEndOfStream.exchange(true);
    if (isFirst && m_pFilter->State() == State_Running) AnnounceCompletion();
    return S_OK;
}

STDMETHODIMP CRenderedInputPin::EndFlush() {
    CAutoLock lock(m_pLock);
    m_bAtEndOfStream = false;
    return CBaseInputPin::EndFlush();
}

HRESULT CRenderedInputPin::Active() {
    m_bAtEndOfStream = false;
    return S_OK;
}

// The graph expects a completion for each run, also of a stream that ended before it.
HRESULT CRenderedInputPin::Run(REFERENCE_TIME /*start*/) {
    if (m_bAtEndOfStream) AnnounceCompletion();
    return S_OK;
}

void CRenderedInputPin::AnnounceCompletion() { m_pFilter->NotifyEvent(EC_COMPLETE, S_OK, 0); }
