#include "baseclasses/seeking_pass_through.h"

namespace {

constexpr double kUnitsPerSecond = 10'000'000;

template <class Interface>
constexpr const IID& kInterfaceId = std::is_same_v<Interface, IMediaSeeking> ? IID_IMediaSeeking : IID_IMediaPosition;

}  // namespace

CRendererPosPassThru::CRendererPosPassThru(LPCTSTR objectName, IUnknown* owner, HRESULT* result, IPin* inputPin)
    : CUnknown(objectName, owner), m_pPin(inputPin) {
    if (!inputPin) *result = E_POINTER;
}

STDMETHODIMP CRendererPosPassThru::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IMediaSeeking) return HandOut<IMediaSeeking>(this, ppv);
    if (riid == IID_IMediaPosition) return HandOut<IMediaPosition>(this, ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

template <class Interface, class Method, class... Arguments>
HRESULT CRendererPosPassThru::CallPeer(Method Interface::*method, Arguments... arguments) {
    ComPtr<IPin> peerPin;
    ComPtr<Interface> peer;
    if (FAILED(m_pPin->ConnectedTo(&peerPin))) return E_NOTIMPL;
    if (FAILED(peerPin->QueryInterface(kInterfaceId<Interface>, &peer))) return E_NOTIMPL;
    return (peer.Get()->*method)(arguments...);
}

// ---- The current position ------------------------------------------------------------------------------------------

HRESULT CRendererPosPassThru::ResetMediaTime() {
    m_MediaTime = kNoTime;
    return S_OK;
}

HRESULT CRendererPosPassThru::EOS() {
    REFERENCE_TIME last = m_MediaTime;
    if (last == kNoTime) return E_FAIL;
    LONGLONG stop = 0;
    if (const HRESULT hr = GetStopPosition(&stop); FAILED(hr)) return hr;
    m_MediaTime.compare_exchange_strong(last, stop);  // a reset that has come meanwhile stands
    return S_OK;
}

std::optional<REFERENCE_TIME> CRendererPosPassThru::MediaTime() const {
    const REFERENCE_TIME time = m_MediaTime;
    return time == kNoTime ? std::nullopt : std::optional(time);
}

std::optional<LONGLONG> CRendererPosPassThru::MediaTimeInPeerFormat() {
    const std::optional<REFERENCE_TIME> time = MediaTime();
    if (!time) return std::nullopt;
    LONGLONG converted = 0;
    if (SUCCEEDED(ConvertTimeFormat(&converted, nullptr, *time, &TIME_FORMAT_MEDIA_TIME))) return converted;

    // The time needs no conversion unless the peer counts in frames, bytes or the like.
    GUID format = TIME_FORMAT_MEDIA_TIME;
    return SUCCEEDED(GetTimeFormat(&format)) && format != TIME_FORMAT_MEDIA_TIME ? std::nullopt : time;
}

STDMETHODIMP CRendererPosPassThru::GetCurrentPosition(LONGLONG* current) {
    if (!current) return E_POINTER;
    const std::optional<LONGLONG> position = MediaTimeInPeerFormat();
    if (!position) return CallPeer(&IMediaSeeking::GetCurrentPosition, current);
    *current = *position;
    return S_OK;
}

STDMETHODIMP CRendererPosPassThru::GetPositions(LONGLONG* current, LONGLONG* stop) {
    const HRESULT hr = CallPeer(&IMediaSeeking::GetPositions, current, stop);
    if (SUCCEEDED(hr) && current) *current = MediaTimeInPeerFormat().value_or(*current);
    return hr;
}

STDMETHODIMP CRendererPosPassThru::get_CurrentPosition(REFTIME* time) {
    if (!time) return E_POINTER;
    const std::optional<REFERENCE_TIME> position = MediaTime();
    if (!position) return CallPeer(&IMediaPosition::get_CurrentPosition, time);
    *time = *position / kUnitsPerSecond;
    return S_OK;
}

// ---- Calls that only pass through ----------------------------------------------------------------------------------

STDMETHODIMP CRendererPosPassThru::GetCapabilities(DWORD* capabilities) {
    return CallPeer(&IMediaSeeking::GetCapabilities, capabilities);
}

STDMETHODIMP CRendererPosPassThru::CheckCapabilities(DWORD* capabilities) {
    return CallPeer(&IMediaSeeking::CheckCapabilities, capabilities);
}

STDMETHODIMP CRendererPosPassThru::IsFormatSupported(const GUID* format) {
    return CallPeer(&IMediaSeeking::IsFormatSupported, format);
}

STDMETHODIMP CRendererPosPassThru::QueryPreferredFormat(GUID* format) {
    return CallPeer(&IMediaSeeking::QueryPreferredFormat, format);
}

STDMETHODIMP CRendererPosPassThru::GetTimeFormat(GUID* format) {
    return CallPeer(&IMediaSeeking::GetTimeFormat, format);
}

STDMETHODIMP CRendererPosPassThru::IsUsingTimeFormat(const GUID* format) {
    return CallPeer(&IMediaSeeking::IsUsingTimeFormat, format);
}

STDMETHODIMP CRendererPosPassThru::SetTimeFormat(const GUID* format) {
    return CallPeer(&IMediaSeeking::SetTimeFormat, format);
}

STDMETHODIMP CRendererPosPassThru::GetDuration(LONGLONG* duration) {
    return CallPeer(&IMediaSeeking::GetDuration, duration);
}

STDMETHODIMP CRendererPosPassThru::GetStopPosition(LONGLONG* stop) {
    return CallPeer(&IMediaSeeking::GetStopPosition, stop);
}

STDMETHODIMP CRendererPosPassThru::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                                     const GUID* sourceFormat) {
    return CallPeer(&IMediaSeeking::ConvertTimeFormat, target, targetFormat, source, sourceFormat);
}

STDMETHODIMP CRendererPosPassThru::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                                DWORD stopFlags) {
    return CallPeer(&IMediaSeeking::SetPositions, current, currentFlags, stop, stopFlags);
}

STDMETHODIMP CRendererPosPassThru::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
    return CallPeer(&IMediaSeeking::GetAvailable, earliest, latest);
}

STDMETHODIMP CRendererPosPassThru::SetRate(double rate) { return CallPeer(&IMediaSeeking::SetRate, rate); }

STDMETHODIMP CRendererPosPassThru::GetRate(double* rate) { return CallPeer(&IMediaSeeking::GetRate, rate); }

STDMETHODIMP CRendererPosPassThru::GetPreroll(LONGLONG* preroll) {
    return CallPeer(&IMediaSeeking::GetPreroll, preroll);
}

STDMETHODIMP CRendererPosPassThru::get_Duration(REFTIME* duration) {
    return CallPeer(&IMediaPosition::get_Duration, duration);
}

STDMETHODIMP CRendererPosPassThru::put_CurrentPosition(REFTIME time) {
    return CallPeer(&IMediaPosition::put_CurrentPosition, time);
}

STDMETHODIMP CRendererPosPassThru::get_StopTime(REFTIME* time) { return CallPeer(&IMediaPosition::get_StopTime, time); }

STDMETHODIMP CRendererPosPassThru::put_StopTime(REFTIME time) { return CallPeer(&IMediaPosition::put_StopTime, time); }

STDMETHODIMP CRendererPosPassThru::get_PrerollTime(REFTIME* time) {
    return CallPeer(&IMediaPosition::get_PrerollTime, time);
}

STDMETHODIMP CRendererPosPassThru::put_PrerollTime(REFTIME time) {
    return CallPeer(&IMediaPosition::put_PrerollTime, time);
}

STDMETHODIMP CRendererPosPassThru::put_Rate(double rate) { return CallPeer(&IMediaPosition::put_Rate, rate); }

STDMETHODIMP CRendererPosPassThru::get_Rate(double* rate) { return CallPeer(&IMediaPosition::get_Rate, rate); }

STDMETHODIMP CRendererPosPassThru::CanSeekForward(LONG* can) { return CallPeer(&IMediaPosition::CanSeekForward, can); }

STDMETHODIMP CRendererPosPassThru::CanSeekBackward(LONG* can) {
    return CallPeer(&IMediaPosition::CanSeekBackward, can);
}

// ---- IDispatch -----------------------------------------------------------------------------------------------------

STDMETHODIMP CRendererPosPassThru::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP CRendererPosPassThru::GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) {
    if (!typeInfo) return E_POINTER;
    *typeInfo = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    ComPtr<ITypeLib> library;
    if (const HRESULT hr = LoadRegTypeLib(LIBID_QuartzTypeLib, 1, 0, locale, &library); FAILED(hr)) return hr;
    return library->GetTypeInfoOfGuid(IID_IMediaPosition, typeInfo);
}

STDMETHODIMP CRendererPosPassThru::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    ComPtr<ITypeInfo> typeInfo;
    if (const HRESULT hr = GetTypeInfo(0, locale, &typeInfo); FAILED(hr)) return hr;
    return typeInfo->GetIDsOfNames(names, count, ids);
}

STDMETHODIMP CRendererPosPassThru::Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* arguments,
                                          VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    ComPtr<ITypeInfo> typeInfo;
    if (const HRESULT hr = GetTypeInfo(0, locale, &typeInfo); FAILED(hr)) return hr;
    return typeInfo->Invoke(static_cast<IMediaPosition*>(this), member, flags, arguments, result, exception,
                            badArgument);
}
