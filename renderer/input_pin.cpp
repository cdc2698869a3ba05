#include "renderer/input_pin.h"

#include <utility>

#include "renderer/filter.h"

CTRndInputPin::CTRndInputPin(CUxTRndFilter* renderer, CCritSec* filterLock, CCritSec* receiveLock, HRESULT* result)
    : CRenderedInputPin(nullptr, renderer, filterLock, result, kName),
      m_pRenderer(renderer),
      m_pReceiveLock(receiveLock) {}

HRESULT CTRndInputPin::Active() {
    const HRESULT hr = CRenderedInputPin::Active();
    if (SUCCEEDED(hr)) m_pRenderer->ResetThumbnail();
    return hr;
}

HRESULT CTRndInputPin::CheckMediaType(const CMediaType* proposed) {
    if (!proposed) return E_POINTER;
    CAutoLock lock(m_pLock);
    return m_pRenderer->IsAccepted(*proposed) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

STDMETHODIMP CTRndInputPin::EndOfStream() {
    CAutoLock lock(m_pReceiveLock);
    const HRESULT hr = CRenderedInputPin::EndOfStream();
    if (CRendererPosPassThru* position = m_pRenderer->m_pPosition) {
        position->EOS();
        position->ResetMediaTime();
    }
    return hr;
}

// Must not wait for a delivery, so it only counts the new stream and leaves the capture to notice.
STDMETHODIMP CTRndInputPin::EndFlush() {
    ++m_pRenderer->m_nStream;
    m_pRenderer->ResetMediaTime();
    return CRenderedInputPin::EndFlush();
}

// A sample is taken in any state, and during a flush too.
STDMETHODIMP CTRndInputPin::Receive(IMediaSample* sample) {
    CAutoLock lock(m_pReceiveLock);
    if (!sample) return E_POINTER;
    if (CRendererPosPassThru* position = m_pRenderer->m_pPosition) position->RegisterMediaTime(sample);
    return m_pRenderer->m_nThumbnailMode == CUxTRndFilter::kModeDump ? Dump(sample) : Capture(sample);
}

// The upstream filter may ignore a failure, so the application is told too: of the first loss in each file.
[[gnu::always_inline]] inline HRESULT CTRndInputPin::Dump(IMediaSample* sample) {
    HRESULT hr;
    {
        CAutoLock lock(m_pLock);
        if (!m_pRenderer->m_hDumpFile.IsOpen()) return S_OK;
        BYTE* data = nullptr;
        hr = sample->GetPointer(&data);
        if (SUCCEEDED(hr)) hr = m_pRenderer->WriteDumpData(data, sample->GetActualDataLength());
        if (SUCCEEDED(hr) || std::exchange(m_pRenderer->m_bDumpLossReported, true)) return hr;
    }
    m_pRenderer->NotifyCompletion(hr);  // without the filter lock, which whoever handles the event may need
    return hr;
}

// Any result but S_OK tells the upstream filter to stop sending, so the pin ends the stream itself.
HRESULT CTRndInputPin::Capture(IMediaSample* sample) {
    if (m_pRenderer->IsCaptureDone()) return S_FALSE;  // some sources send on regardless
    const HRESULT hr = m_pRenderer->ProcessThumbnailSample(sample);
    if (hr == S_FALSE) {
        EndOfStream();
        m_pRenderer->NotifyCompletion(S_OK);
    } else if (FAILED(hr)) {
        // The error goes first: the end of the stream posts EC_COMPLETE, which alone would read as success.
        m_pRenderer->NotifyCompletion(hr);
        EndOfStream();
    }
    return hr;
}
