#pragma once

#include "tests/support/com_support.h"

// The upstream end of a connection. Its seeking interfaces give fixed positions and note which method was called.
class FakeOutputPin final : public Fake<IPin, IMediaSeeking, IMediaPosition> {
public:
    static constexpr LONGLONG kPosition = 7'000'000;
    static constexpr LONGLONG kStop = 90'000'000;
    static constexpr LONGLONG kFrameDuration = 400'000;
    static constexpr HRESULT kNoted = MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_ITF, 0x777);

    PIN_DIRECTION direction = PINDIR_OUTPUT;
    bool canSeek = true;
    bool canConvert = true;
    bool countsFrames = false;
    std::atomic<const char*> lastCall = "";

    STDMETHODIMP QueryDirection(PIN_DIRECTION* out) override { return Give(out, direction); }

    STDMETHODIMP GetCurrentPosition(LONGLONG* out) override { return Give(out, kPosition); }
    STDMETHODIMP GetStopPosition(LONGLONG* out) override { return Give(out, kStop); }
    STDMETHODIMP GetPositions(LONGLONG* now, LONGLONG* stop) override {
        return Give(now, kPosition) | Give(stop, kStop);
    }
    STDMETHODIMP get_CurrentPosition(REFTIME* out) override { return Give(out, kPosition / 1e7); }
    STDMETHODIMP get_Duration(REFTIME* out) override { return Give(out, kStop / 1e7); }
    STDMETHODIMP GetTimeFormat(GUID* out) override {
        return Give(out, countsFrames ? TIME_FORMAT_FRAME : TIME_FORMAT_MEDIA_TIME);
    }
    STDMETHODIMP ConvertTimeFormat(LONGLONG* out, const GUID*, LONGLONG time, const GUID*) override {
        return canConvert ? Give(out, countsFrames ? time / kFrameDuration : time) : E_NOTIMPL;
    }

    STDMETHODIMP GetCapabilities(DWORD*) override { return Note(__func__); }
    STDMETHODIMP CheckCapabilities(DWORD*) override { return Note(__func__); }
    STDMETHODIMP IsFormatSupported(const GUID*) override { return Note(__func__); }
    STDMETHODIMP QueryPreferredFormat(GUID*) override { return Note(__func__); }
    STDMETHODIMP IsUsingTimeFormat(const GUID*) override { return Note(__func__); }
    STDMETHODIMP SetTimeFormat(const GUID*) override { return Note(__func__); }
    STDMETHODIMP GetDuration(LONGLONG*) override { return Note(__func__); }
    STDMETHODIMP SetPositions(LONGLONG*, DWORD, LONGLONG*, DWORD) override { return Note(__func__); }
    STDMETHODIMP GetAvailable(LONGLONG*, LONGLONG*) override { return Note(__func__); }
    STDMETHODIMP SetRate(double) override { return Note(__func__); }
    STDMETHODIMP GetRate(double*) override { return Note(__func__); }
    STDMETHODIMP GetPreroll(LONGLONG*) override { return Note(__func__); }
    STDMETHODIMP put_CurrentPosition(REFTIME) override { return Note(__func__); }
    STDMETHODIMP get_StopTime(REFTIME*) override { return Note(__func__); }
    STDMETHODIMP put_StopTime(REFTIME) override { return Note(__func__); }
    STDMETHODIMP get_PrerollTime(REFTIME*) override { return Note(__func__); }
    STDMETHODIMP put_PrerollTime(REFTIME) override { return Note(__func__); }
    STDMETHODIMP put_Rate(double) override { return Note(__func__); }
    STDMETHODIMP get_Rate(double*) override { return Note(__func__); }
    STDMETHODIMP CanSeekForward(LONG*) override { return Note(__func__); }
    STDMETHODIMP CanSeekBackward(LONG*) override { return Note(__func__); }

    STDMETHODIMP Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP Disconnect() override { return E_NOTIMPL; }
    STDMETHODIMP ConnectedTo(IPin**) override { return E_NOTIMPL; }
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryPinInfo(PIN_INFO*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes**) override { return E_NOTIMPL; }
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP EndOfStream() override { return E_NOTIMPL; }
    STDMETHODIMP BeginFlush() override { return E_NOTIMPL; }
    STDMETHODIMP EndFlush() override { return E_NOTIMPL; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

private:
    void* Find(REFIID riid) override {
        if (riid == IID_IMediaSeeking && canSeek) return static_cast<IMediaSeeking*>(this);
        if (riid == IID_IMediaPosition && canSeek) return static_cast<IMediaPosition*>(this);
        return Fake::Find(riid == IID_IPin ? IID_IUnknown : riid);
    }

    HRESULT Note(const char* method) {
        lastCall = method;
        return kNoted;
    }

    static HRESULT Give(auto* out, const auto& value) {
        *out = value;
        return S_OK;
    }
};
