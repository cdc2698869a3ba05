#pragma once

#include "baseclasses/rendered_input_pin.h"

class CUxTRndFilter;

// The renderer's one pin. It sends each sample to the dump file or to the thumbnail capture.
class CTRndInputPin final : public CRenderedInputPin {
public:
    static constexpr WCHAR kName[] = L"Input";

    CTRndInputPin(CUxTRndFilter* renderer, CCritSec* filterLock, CCritSec* receiveLock, HRESULT* result);

    HRESULT Active() override;
    HRESULT CheckMediaType(const CMediaType* proposed) override;

    // IPin
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME /*start*/, REFERENCE_TIME /*stop*/, double /*rate*/) override {
        return S_OK;
    }

    // IMemInputPin
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP ReceiveCanBlock() override { return S_OK; }

private:
    HRESULT Dump(IMediaSample* sample);
    HRESULT Capture(IMediaSample* sample);

    CUxTRndFilter* const m_pRenderer;
    CCritSec* const m_pReceiveLock;
};
