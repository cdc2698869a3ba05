#include "baseclasses/filter_mapper.h"

#include <span>

#include "baseclasses/com_ptr.h"

namespace {

// Whoever calls DllRegisterServer need not have initialised COM. If they have, in whichever apartment, that serves.
class CComScope {
public:
    CComScope() = default;
    CComScope(const CComScope&) = delete;
    ~CComScope() {
        if (m_bEntered) CoUninitialize();
    }

private:
    const bool m_bEntered = SUCCEEDED(CoInitialize(nullptr));
};

// Calls the action with IFilterMapper2, or on a system without it, with IFilterMapper.
HRESULT WithMapper(auto action) {
    const CComScope com;
    ComPtr<IFilterMapper2> mapper2;
    if (SUCCEEDED(CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2, &mapper2))) {
        return action(mapper2.Get());
    }
    ComPtr<IFilterMapper> mapper;
    const HRESULT hr = CoCreateInstance(CLSID_FilterMapper, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper, &mapper);
    return FAILED(hr) ? hr : action(mapper.Get());
}

HRESULT Add(IFilterMapper2* mapper, const AMOVIESETUP_FILTER& filter) {
    REGFILTER2 record = {};
    record.dwVersion = 1;
    record.dwMerit = filter.dwMerit;
    record.cPins = filter.nPins;
    record.rgPins = filter.lpPin;
    return mapper->RegisterFilter(*filter.clsID, filter.strName, nullptr, nullptr, nullptr, &record);
}

HRESULT Add(IFilterMapper* mapper, const AMOVIESETUP_FILTER& filter) {
    HRESULT hr = mapper->RegisterFilter(*filter.clsID, filter.strName, filter.dwMerit);
    for (const AMOVIESETUP_PIN& pin : std::span(filter.lpPin, filter.nPins)) {
        if (FAILED(hr)) return hr;
        hr = mapper->RegisterPin(*filter.clsID, pin.strName, pin.bRendered, pin.bOutput, pin.bZero, pin.bMany,
                                 *pin.clsConnectsToFilter, pin.strConnectsToPin);
        for (const AMOVIESETUP_MEDIATYPE& type : std::span(pin.lpMediaType, pin.nMediaTypes)) {
            if (FAILED(hr)) return hr;
            hr = mapper->RegisterPinType(*filter.clsID, pin.strName, *type.clsMajorType, *type.clsMinorType);
        }
    }
    return hr;
}

HRESULT Remove(IFilterMapper2* mapper, REFCLSID clsid) { return mapper->UnregisterFilter(nullptr, nullptr, clsid); }
HRESULT Remove(IFilterMapper* mapper, REFCLSID clsid) { return mapper->UnregisterFilter(clsid); }

}  // namespace

HRESULT RegisterWithFilterMapper(const AMOVIESETUP_FILTER& filter) {
    return WithMapper([&](auto* mapper) { return Add(mapper, filter); });
}

HRESULT UnregisterFromFilterMapper(const AMOVIESETUP_FILTER& filter) {
    const HRESULT hr = WithMapper([&](auto* mapper) { return Remove(mapper, *filter.clsID); });
    return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : hr;
}
