#pragma once

#include <dshow.h>

#include <atomic>
#include <limits>
#include <optional>

#include "baseclasses/com_ptr.h"
#include "baseclasses/unknown.h"

// A renderer's seeking interfaces. Every call goes to the pin upstream (E_NOTIMPL if there is none, or it lacks the
// interface), except that the current position is that of the last sample: the source is further ahead.
class CRendererPosPassThru : public CUnknown, public IMediaSeeking, public IMediaPosition {
public:
    // The pin is not held; it belongs to the same filter. Without a pin, *result becomes E_POINTER.
    CRendererPosPassThru(LPCTSTR objectName, IUnknown* owner, HRESULT* result, IPin* inputPin);

    DELEGATE_IUNKNOWN_TO_OWNER
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // A sample without a time leaves the position as it is.
    HRESULT RegisterMediaTime(IMediaSample* sample) {
        REFERENCE_TIME start = kNoTime, stop = kNoTime;
        const HRESULT hr = sample->GetTime(&start, &stop);
        if (SUCCEEDED(hr) && start != kNoTime) m_MediaTime.store(start, std::memory_order_relaxed);
        return hr;
    }
    HRESULT ResetMediaTime();
    // Moves the position to the stop position. E_FAIL if no sample has been registered since the last reset.
    HRESULT EOS();

    // IMediaSeeking
    STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
    STDMETHODIMP CheckCapabilities(DWORD* capabilities) override;
    STDMETHODIMP IsFormatSupported(const GUID* format) override;
    STDMETHODIMP QueryPreferredFormat(GUID* format) override;
    STDMETHODIMP GetTimeFormat(GUID* format) override;
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override;
    STDMETHODIMP SetTimeFormat(const GUID* format) override;
    STDMETHODIMP GetDuration(LONGLONG* duration) override;
    STDMETHODIMP GetStopPosition(LONGLONG* stop) override;
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
    STDMETHODIMP ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                   const GUID* sourceFormat) override;
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override;
    STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
    STDMETHODIMP SetRate(double rate) override;
    STDMETHODIMP GetRate(double* rate) override;
    STDMETHODIMP GetPreroll(LONGLONG* preroll) override;

    // IMediaPosition
    STDMETHODIMP get_Duration(REFTIME* duration) override;
    STDMETHODIMP put_CurrentPosition(REFTIME time) override;
    STDMETHODIMP get_CurrentPosition(REFTIME* time) override;
    STDMETHODIMP get_StopTime(REFTIME* time) override;
    STDMETHODIMP put_StopTime(REFTIME time) override;
    STDMETHODIMP get_PrerollTime(REFTIME* time) override;
    STDMETHODIMP put_PrerollTime(REFTIME time) override;
    STDMETHODIMP put_Rate(double rate) override;
    STDMETHODIMP get_Rate(double* rate) override;
    STDMETHODIMP CanSeekForward(LONG* can) override;
    STDMETHODIMP CanSeekBackward(LONG* can) override;

    // IDispatch, from DirectShow's type library
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override;

private:
    static constexpr REFERENCE_TIME kNoTime = std::numeric_limits<REFERENCE_TIME>::min();

    template <class Interface, class Method, class... Arguments>
    HRESULT CallPeer(Method Interface::*method, Arguments... arguments);

    std::optional<REFERENCE_TIME> MediaTime() const;
    std::optional<LONGLONG> MediaTimeInPeerFormat();

    IPin* const m_pPin;
    std::atomic<REFERENCE_TIME> m_MediaTime = kNoTime;  // needs no lock, which spares each sample one
};
