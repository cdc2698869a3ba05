#include "tests/support/com_support.h"

#include <stdexcept>

namespace {

std::string Hex(HRESULT hr) { return (testing::Message() << "0x" << std::hex << hr).GetString(); }

}  // namespace

testing::AssertionResult SameResult(const char* call, const char* expectedText, HRESULT actual, HRESULT expected) {
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << call << " gave " << Hex(actual) << ", not " << expectedText << " ("
                                       << Hex(expected) << ")";
}

void Require(HRESULT hr, const char* what) {
    if (FAILED(hr)) throw std::runtime_error(what + (" failed with " + Hex(hr)));
}

std::wstring TakeBstr(BSTR text) {
    std::wstring copy = text ? std::wstring(text, SysStringLen(text)) : L"(null)";
    SysFreeString(text);
    return copy;
}

std::wstring TakeTaskString(LPWSTR text) {
    std::wstring copy = text ? text : L"(null)";
    CoTaskMemFree(text);
    return copy;
}

std::wstring FilterName(IBaseFilter* filter) {
    FILTER_INFO info;
    REQUIRE(filter->QueryFilterInfo(&info));
    if (info.pGraph) info.pGraph->Release();
    return info.achName;
}

ComPtr<IPin> FreePin(IBaseFilter* filter, PIN_DIRECTION direction) {
    ComPtr<IEnumPins> pins;
    REQUIRE(filter->EnumPins(&pins));
    for (ComPtr<IPin> pin, peer; pins->Next(1, &pin, nullptr) == S_OK;) {
        PIN_DIRECTION found;
        REQUIRE(pin->QueryDirection(&found));
        if (found == direction && pin->ConnectedTo(&peer) == VFW_E_NOT_CONNECTED) return pin;
    }
    throw std::runtime_error("the filter has no such pin");
}
