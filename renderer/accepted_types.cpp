// The list of media types that the input pin accepts.
#include <algorithm>

#include "baseclasses/hresult.h"
#include "renderer/filter.h"
#include "renderer/input_pin.h"

STDMETHODIMP CUxTRndFilter::AddMediaType(const AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    CAutoLock lock(&m_csFilter);
    CMediaType copy;
    if (const HRESULT hr = copy.Set(*type); FAILED(hr)) return hr;
    return CatchOutOfMemory([&] { m_AcceptedTypes.push_back(std::move(copy)); });
}

STDMETHODIMP CUxTRndFilter::ClearMediaTypes() {
    CAutoLock lock(&m_csFilter);
    m_AcceptedTypes.clear();
    return S_OK;
}

STDMETHODIMP CUxTRndFilter::GetMediaTypeCount(long* count) {
    if (!count) return E_POINTER;
    CAutoLock lock(&m_csFilter);
    *count = static_cast<long>(m_AcceptedTypes.size());
    return S_OK;
}

STDMETHODIMP CUxTRndFilter::GetConnectedMediaType(AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    CAutoLock lock(&m_csFilter);
    if (!m_pInputPin->IsConnected()) return VFW_E_NOT_CONNECTED;
    return m_pInputPin->ConnectionMediaType(type);
}

bool CUxTRndFilter::IsAccepted(const AM_MEDIA_TYPE& type) const {
    return m_AcceptedTypes.empty() || std::ranges::any_of(m_AcceptedTypes, [&](const CMediaType& entry) {
               return entry.majortype == type.majortype && entry.subtype == type.subtype &&
                      entry.formattype == type.formattype;
           });
}
