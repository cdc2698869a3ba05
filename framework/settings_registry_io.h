#pragma once

#include <windows.h>

#include <string>

#include "baseclasses/registry_key.h"
#include "framework/simple_buffer.h"

// A filter's settings in the registry: one text value for each section, in the filter's entry of the DirectShow filter
// category. The filter mapper owns that key, so it is opened here and never created.
class CQZV7FilterSettingsRegistryIO {
public:
    // `result` may be NULL; if it already holds a failure, the object stays unusable. Throws when memory runs out.
    CQZV7FilterSettingsRegistryIO(REFCLSID clsid, HRESULT* result, DWORD maxValueBytes);
    virtual ~CQZV7FilterSettingsRegistryIO() = default;

    // S_FALSE for an empty text, which is not written. E_FAIL for every failure of the registry.
    HRESULT WriteSettingValue(BSTR* text, LPCSTR valueName);

    // Frees the text held before. E_FAIL if the value is missing, too long, or no terminated text.
    HRESULT ReadSettingValue(LPCSTR valueName, BSTR* text);

private:
    RegistryKey OpenKey(REGSAM access) const;

    const DWORD m_cbMaxValue;
    const CLSID m_clsidFilter;
    std::string m_strClsid;
    CDSFSimpleBuffer m_ValueBuffer;
    std::string m_strKeyPath = "CLSID\\{083863F1-70DE-11d0-BD40-00A0C911CE86}\\Instance\\";
};
