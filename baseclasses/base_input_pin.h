#pragma once

#include <atomic>

#include "baseclasses/base_pin.h"

// A pin that is given samples: the allocator and flushing. The derived pin supplies Receive.
class CBaseInputPin : public CBasePin, public IMemInputPin {
public:
    using CBasePin::CBasePin;

    DELEGATE_IUNKNOWN_TO_OWNER
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IPin
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;

    // IMemInputPin
    STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
    STDMETHODIMP NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
    STDMETHODIMP ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) override;

    HRESULT Inactive() override;
    HRESULT BreakConnect() override;

protected:
    // S_OK while data may flow. Takes no lock.
    HRESULT CheckStreaming() const;

    // A derived pin sets this after an error that only a flush or a stop can clear.
    std::atomic<bool> m_bRunTimeError = false;

private:
    void ClearStreamingMarks();

    std::atomic<bool> m_bFlushing = false;
    ComPtr<IMemAllocator> m_pAllocator;
};
