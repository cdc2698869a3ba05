// How CQZV7BaseFilterTml keeps settings in streams and in the registry. Included by base_filter_template.h.
#pragma once

#include <algorithm>

#include "baseclasses/hresult.h"
#include "baseclasses/out_pointer.h"
#include "framework/ansi_text.h"
#include "framework/settings_record.h"

template <class Base>
STDMETHODIMP CQZV7BaseFilterTml<Base>::SetXML(BSTR text) {
    return text ? E_NOTIMPL : E_POINTER;
}

template <class Base>
STDMETHODIMP CQZV7BaseFilterTml<Base>::GetXML(BSTR* text, LPCWSTR section) {
    if (!text || !section) return E_POINTER;
    *text = nullptr;
    return E_NOTIMPL;
}

// A filter that cannot name its sections has none.
template <class Base>
std::vector<std::wstring> CQZV7BaseFilterTml<Base>::SectionNames() {
    std::vector<std::wstring> names;
    if (GetSettingsSectionNames(names) != S_OK) names.clear();
    return names;
}

// Calls store(name, &text) for each section that has a text, up to the first failure.
template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::StoreSections(const std::vector<std::wstring>& names, auto store) {
    for (const std::wstring& name : names) {
        Bstr owner;
        if (FAILED(GetXML(OutPointer(owner), name.c_str()))) continue;
        BSTR text = owner.get();
        if (SysStringLen(text) == 0) continue;
        if (const HRESULT hr = store(name, &text); FAILED(hr)) return hr;
    }
    return S_OK;
}

// ---- Streams -------------------------------------------------------------------------------------------------------

template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::WriteToStream(IStream* stream) {
    if (!stream) return E_POINTER;
    const auto store = [&](const std::wstring& /*name*/, BSTR* text) { return WriteSettingString(stream, text); };
    return CatchOutOfMemory([&] { return StoreSections(SectionNames(), store); });
}

// Records carry no names: the sections only say how many there can be.
template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::ReadFromStream(IStream* stream) {
    if (!stream) return E_POINTER;
    return CatchOutOfMemory([&] {
        for (size_t remaining = SectionNames().size(); remaining > 0; --remaining) {
            Bstr text;
            const HRESULT hr = ReadSettingString(stream, OutPointer(text));
            if (hr == S_FALSE) ApplyDefaultSettings();
            if (hr != S_OK) return hr;
            SetXML(text.get());
        }
        return S_OK;
    });
}

template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::WriteSettingString(IStream* stream, BSTR* text) {
    return WriteSettingsRecord(stream, *text, m_nMaxSettingSize, m_StreamBuffer);
}

template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::ReadSettingString(IStream* stream, BSTR* text) {
    return ReadSettingsRecord(stream, text, m_nMaxSettingSize, m_StreamBuffer);
}

// ---- The registry --------------------------------------------------------------------------------------------------

// Whatever goes wrong, the filter ends up with usable settings, so the load itself does not fail.
template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::LoadSettingsFromRegistry(CQZV7BaseFilterTml* filter) {
    if (!filter) return E_POINTER;
    m_bPersist = true;
    const HRESULT hr = CatchOutOfMemory([&] {
        const std::vector<std::wstring> names = filter->SectionNames();
        const auto load = [this](const std::wstring& name) { return LoadSectionFromRegistry(name); };
        return !names.empty() && std::ranges::all_of(names, load) ? S_OK : S_FALSE;
    });
    if (hr != S_OK) filter->ApplyDefaultSettings();
    return S_OK;
}

template <class Base>
bool CQZV7BaseFilterTml<Base>::LoadSectionFromRegistry(const std::wstring& name) {
    const std::optional<std::string> valueName = ToAnsi(name.c_str());
    Bstr text;
    if (!valueName || m_SettingsIO.ReadSettingValue(valueName->c_str(), OutPointer(text)) != S_OK) return false;
    return SUCCEEDED(SetXML(text.get()));
}

template <class Base>
HRESULT CQZV7BaseFilterTml<Base>::SaveSettingsToRegistry(CQZV7BaseFilterTml* filter) {
    if (!filter) return E_POINTER;
    if (!m_bPersist) return S_OK;
    const auto store = [this](const std::wstring& name, BSTR* text) {
        const std::optional<std::string> valueName = ToAnsi(name.c_str());
        return m_SettingsIO.WriteSettingValue(text, valueName ? valueName->c_str() : nullptr);
    };
    return CatchOutOfMemory([&] { return StoreSections(filter->SectionNames(), store); });
}
