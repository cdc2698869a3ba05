#pragma once

#include <dshow.h>

#include <atomic>

#include "baseclasses/com_ptr.h"
#include "baseclasses/crit_sec.h"
#include "baseclasses/filter_mapper.h"
#include "baseclasses/heap_string.h"
#include "baseclasses/unknown.h"

class CBasePin;

// A filter's state, clock, name and place in a graph. The derived filter supplies the pins.
class CBaseFilter : public CUnknown, public IBaseFilter, public IAMovieSetup {
public:
    // The lock may be a member of the derived filter: neither the constructor nor the destructor takes it.
    CBaseFilter(LPCTSTR objectName, IUnknown* owner, CCritSec* lock, REFCLSID clsid);

    DELEGATE_IUNKNOWN_TO_OWNER
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IBaseFilter
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override;
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;
    STDMETHODIMP EnumPins(IEnumPins** pins) override;
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;

    // IAMovieSetup: S_FALSE for a filter without setup data
    STDMETHODIMP Register() override;
    STDMETHODIMP Unregister() override;

    // The clock's time since the start that Run was given.
    virtual HRESULT StreamTime(REFERENCE_TIME* time);
    // A filter whose pins come and go changes this with them.
    virtual LONG GetPinVersion() { return 1; }
    virtual int GetPinCount() = 0;
    virtual CBasePin* GetPin(int index) = 0;
    virtual const AMOVIESETUP_FILTER* GetSetupData() { return nullptr; }

    // These two take no lock, for the sake of the streaming thread.
    FILTER_STATE State() const { return m_State; }
    HRESULT NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2);

protected:
    CCritSec* const m_pLock;
    const CLSID m_clsid;
    HeapString m_pName;

private:
    std::atomic<FILTER_STATE> m_State = State_Stopped;
    REFERENCE_TIME m_tStart = 0;
    ComPtr<IReferenceClock> m_pClock;

    // The graph holds the filter, so the filter must not hold the graph.
    IFilterGraph* m_pGraph = nullptr;
    std::atomic<IMediaEventSink*> m_pSink = nullptr;
};
