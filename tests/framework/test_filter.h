#pragma once

#include <utility>

#include "framework/base_filter_template.h"
#include "tests/support/com_support.h"

inline constexpr CLSID CLSID_TestFilter = {0x5E771465, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};

// A filter without pins on the framework's template. It lives on the stack, and records what it is asked to apply.
class TestFilter final : public CQZV7BaseFilterTml<CBaseFilter> {
public:
    using Texts = std::vector<std::wstring>;

    explicit TestFilter(REFCLSID clsid = CLSID_TestFilter) : CQZV7BaseFilterTml(nullptr, nullptr, &m_lock, clsid) {
        NonDelegatingAddRef();
    }

    DELEGATE_IUNKNOWN_TO_OWNER
    int GetPinCount() override { return 0; }
    CBasePin* GetPin(int) override { return nullptr; }

    // The sections are called s0, s1 and so on.
    HRESULT GetSettingsSectionNames(Texts& names) override {
        for (size_t i = 0; i < sections.size(); ++i) names.push_back(L"s" + std::to_wstring(i));
        return S_OK;
    }

    STDMETHODIMP GetXML(BSTR* text, LPCWSTR section) override {
        *text = MakeBstr(sections.at(_wtoi(section + 1))).release();
        return S_OK;
    }

    STDMETHODIMP SetXML(BSTR text) override {
        applied.push_back(text ? std::wstring(text, SysStringLen(text)) : L"(null)");
        return applied.back() == L"refuse" ? E_INVALIDARG : S_OK;
    }

    void ApplyDefaultSettings() override { applied.push_back(L"(defaults)"); }

    using CQZV7BaseFilterTml::m_bPersist;
    Texts sections;
    Texts applied;

private:
    CCritSec m_lock;
};
