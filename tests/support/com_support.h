// What every test of a COM object needs.
#pragma once

#include <dshow.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "baseclasses/com_ptr.h"

// Compares two HRESULTs, and shows them in hexadecimal.
testing::AssertionResult SameResult(const char* call, const char* expectedText, HRESULT actual, HRESULT expected);
#define EXPECT_HR(call, expected) EXPECT_PRED_FORMAT2(SameResult, call, expected)
#define ASSERT_HR(call, expected) ASSERT_PRED_FORMAT2(SameResult, call, expected)

// For set-up that the test cannot go on without: throws, which fails the test.
void Require(HRESULT hr, const char* what);
#define REQUIRE(call) Require(call, #call)

template <class Interface>
ComPtr<Interface> Query(const auto& object, REFIID riid) {
    ComPtr<Interface> result;
    REQUIRE(object->QueryInterface(riid, &result));
    return result;
}
#define QUERY(Interface, object) Query<Interface>(object, IID_##Interface)

template <class Interface>
ComPtr<Interface> Create(REFCLSID clsid, REFIID riid) {
    ComPtr<Interface> result;
    REQUIRE(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, &result));
    return result;
}
#define CREATE(Interface, clsid) Create<Interface>(clsid, IID_##Interface)

// Both free their argument. NULL becomes "(null)".
std::wstring TakeBstr(BSTR text);
std::wstring TakeTaskString(LPWSTR text);

std::wstring FilterName(IBaseFilter* filter);
ComPtr<IPin> FreePin(IBaseFilter* filter, PIN_DIRECTION direction);  // the first that is not connected

// A fake that lives on the stack, and notices references that are never given back. Answers IUnknown only.
template <class... Interfaces>
class Fake : public Interfaces... {
public:
    virtual ~Fake() { EXPECT_EQ(references, 0) << "references left on a fake"; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
        *ppv = Find(riid);
        if (!*ppv) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    std::atomic<long> references = 0;

protected:
    virtual void* Find(REFIID riid) { return riid == IID_IUnknown ? this : nullptr; }
};
