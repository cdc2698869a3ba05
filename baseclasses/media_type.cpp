#include "baseclasses/media_type.h"

#include <cstring>
#include <utility>

namespace {

constexpr AM_MEDIA_TYPE EmptyMediaType() {
    AM_MEDIA_TYPE type = {};
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = 1;
    return type;
}

}  // namespace

HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE& source) {
    *target = source;
    target->cbFormat = 0;
    target->pbFormat = nullptr;
    target->pUnk = nullptr;

    if (source.cbFormat != 0 && source.pbFormat) {
        target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source.cbFormat));
        if (!target->pbFormat) return E_OUTOFMEMORY;
        std::memcpy(target->pbFormat, source.pbFormat, source.cbFormat);
        target->cbFormat = source.cbFormat;
    }
    target->pUnk = source.pUnk;
    if (target->pUnk) target->pUnk->AddRef();
    return S_OK;
}

void FreeMediaType(AM_MEDIA_TYPE& type) {
    if (type.cbFormat != 0) CoTaskMemFree(type.pbFormat);
    type.cbFormat = 0;
    type.pbFormat = nullptr;
    if (IUnknown* unknown = std::exchange(type.pUnk, nullptr)) unknown->Release();
}

CMediaType::CMediaType() : AM_MEDIA_TYPE(EmptyMediaType()) {}

CMediaType::CMediaType(CMediaType&& other) noexcept : AM_MEDIA_TYPE(other.Detach()) {}

CMediaType& CMediaType::operator=(CMediaType&& other) noexcept {
    AM_MEDIA_TYPE previous = std::exchange<AM_MEDIA_TYPE>(*this, other.Detach());
    FreeMediaType(previous);
    return *this;
}

CMediaType::~CMediaType() { FreeMediaType(*this); }

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& source) {
    CMediaType copy;
    const HRESULT hr = CopyMediaType(&copy, source);
    if (SUCCEEDED(hr)) *this = std::move(copy);
    return hr;
}

AM_MEDIA_TYPE CMediaType::Detach() { return std::exchange<AM_MEDIA_TYPE>(*this, EmptyMediaType()); }
