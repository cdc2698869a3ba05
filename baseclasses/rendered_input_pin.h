#pragma once

#include <atomic>

#include "baseclasses/base_input_pin.h"

// An input pin at which the stream ends, and which therefore tells the graph when it has.
//
// The derived pin must keep EndOfStream and the filter's state changes from overlapping, or a completion that
// coincides with Run could go unannounced.
class CRenderedInputPin : public CBaseInputPin {
public:
    // Construction cannot fail, so *result is left as it is.
    CRenderedInputPin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* result, LPCWSTR pinName);

    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP EndFlush() override;

    HRESULT Active() override;
    HRESULT Run(REFERENCE_TIME start) override;

private:
    void AnnounceCompletion();

    std::atomic<bool> m_bAtEndOfStream = false;
};
