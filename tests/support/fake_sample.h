#pragma once

#include <dshow.h>

#include <functional>
#include <optional>
#include <span>

// A sample over bytes that the caller keeps. It needs no test framework, so the benchmarks use it too.
class FakeSample final : public IMediaSample {
public:
    explicit FakeSample(std::span<const BYTE> payload, std::optional<REFERENCE_TIME> start = 0)
        : data(const_cast<BYTE*>(payload.data())), length(payload.size()), start(start) {}

    STDMETHODIMP GetPointer(BYTE** pointer) override {
        if (onGetPointer) onGetPointer();
        *pointer = data;
        return pointerResult;
    }
    STDMETHODIMP GetTime(REFERENCE_TIME* begin, REFERENCE_TIME* end) override {
        if (!start) return VFW_E_SAMPLE_TIME_NOT_SET;
        *begin = *start;
        *end = *start + 1;
        return S_OK;
    }
    STDMETHODIMP_(LONG) GetActualDataLength() override { return length; }
    STDMETHODIMP_(LONG) GetSize() override { return length + 16; }

    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP SetTime(REFERENCE_TIME*, REFERENCE_TIME*) override { return E_NOTIMPL; }
    STDMETHODIMP IsSyncPoint() override { return E_NOTIMPL; }
    STDMETHODIMP SetSyncPoint(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP IsPreroll() override { return E_NOTIMPL; }
    STDMETHODIMP SetPreroll(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP SetActualDataLength(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE**) override { return E_NOTIMPL; }
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDiscontinuity() override { return E_NOTIMPL; }
    STDMETHODIMP SetDiscontinuity(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetMediaTime(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetMediaTime(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }

    BYTE* data;
    LONG length;
    std::optional<REFERENCE_TIME> start;
    HRESULT pointerResult = S_OK;
    std::function<void()> onGetPointer;  // runs in the middle of a delivery
};
