// The filter as a COM object: its life, its interfaces and its state.
#include "renderer/filter.h"

#include "baseclasses/hresult.h"
#include "framework/optional_out.h"
#include "renderer/input_pin.h"

CUnknown* CUxTRndFilter::CreateInstance(IUnknown* owner, HRESULT* result) {
    CUxTRndFilter* filter = nullptr;
    const HRESULT hr = CatchOutOfMemory([&] { filter = new CUxTRndFilter(owner, result); });
    if (FAILED(hr)) SetIfGiven(result, hr);
    return filter;
}

CUxTRndFilter::CUxTRndFilter(IUnknown* owner, HRESULT* result)
    : Framework(nullptr, owner, &m_csFilter, CLSID_TestRenderer) {
    m_pInputPin.reset(new (std::nothrow) CTRndInputPin(this, &m_csFilter, &m_csReceive, result));
    SetIfGiven(result, m_pInputPin ? S_OK : E_OUTOFMEMORY);
    if (!m_pInputPin) return;

    // The filter does its work without any of these three.
    AddPage({CLSID_TestRendererAboutPage, m_clsid});
    SetFilterName(kName);
    LoadSettingsFromRegistry(this);
}

CUxTRndFilter::~CUxTRndFilter() {
    CloseDumpFile();
    m_pInputPin.reset();
    delete m_pPosition.load();  // not released: its references count on this filter's owner
    SaveSettingsToRegistry(this);
}

STDMETHODIMP CUxTRndFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    CAutoLock lock(&m_csFilter);
    if (riid == IID_IFileSinkFilter) return HandOut<IFileSinkFilter>(this, ppv);
    if (riid == IID_ITestRenderer) return HandOut<ITestRenderer>(this, ppv);
    if (riid == IID_IMediaPosition || riid == IID_IMediaSeeking) return QueryPassThrough(riid, ppv);
    if (riid == IID_ITestRendererThumbnail || riid == IID_ITestRendererThumbnail2) {
        return HandOut<ITestRendererThumbnail2>(this, ppv);
    }
    if (riid == IID_IAMFilterMiscFlags) return HandOut<IAMFilterMiscFlags>(this, ppv);
    return Framework::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CUxTRndFilter::QueryPassThrough(REFIID riid, void** ppv) {
    *ppv = nullptr;
    if (!m_pPosition) {
        HRESULT hr = S_OK;
        std::unique_ptr<CRendererPosPassThru> position(
            new (std::nothrow) CRendererPosPassThru(nullptr, GetOwner(), &hr, m_pInputPin.get()));
        if (!position) return E_OUTOFMEMORY;
        if (FAILED(hr)) return hr;
        m_pPosition = position.release();
    }
    return m_pPosition.load()->NonDelegatingQueryInterface(riid, ppv);
}

CBasePin* CUxTRndFilter::GetPin(int index) { return index == 0 ? m_pInputPin.get() : nullptr; }

HRESULT CUxTRndFilter::GetSettingsSectionNames(std::vector<std::wstring>& names) {
    names = {L"QZV7TestRenderer"};
    return S_OK;
}

// Each state change first waits for a delivery in progress, so that it never closes the file under a write or clears
// a thumbnail that is being built.

STDMETHODIMP CUxTRndFilter::Stop() {
    CAutoLock receiveLock(&m_csReceive);
    CAutoLock filterLock(&m_csFilter);
    CloseDumpFile();
    ResetMediaTime();
    DisarmThumbnail();
    return Framework::Stop();
}

STDMETHODIMP CUxTRndFilter::Pause() {
    CAutoLock receiveLock(&m_csReceive);
    CAutoLock filterLock(&m_csFilter);
    if (!m_bWriteError) {
        if (const HRESULT hr = OpenDumpFileForStreaming(); FAILED(hr)) return hr;
    }
    DisarmThumbnail();
    return Framework::Pause();
}

// From the stopped state the base class goes through Pause, which disarms the capture again.
STDMETHODIMP CUxTRndFilter::Run(REFERENCE_TIME start) {
    CAutoLock receiveLock(&m_csReceive);
    CAutoLock filterLock(&m_csFilter);
    if (const HRESULT hr = OpenDumpFileForStreaming(); FAILED(hr)) return hr;
    m_bWriteError = FALSE;
    ArmThumbnail();
    return Framework::Run(start);
}

void CUxTRndFilter::ResetMediaTime() {
    if (CRendererPosPassThru* position = m_pPosition) position->ResetMediaTime();
}

HRESULT CUxTRndFilter::NotifyCompletion(HRESULT result) {
    return FAILED(result) ? NotifyEvent(EC_ERRORABORT, result, 0) : NotifyEvent(EC_COMPLETE, S_OK, 0);
}
