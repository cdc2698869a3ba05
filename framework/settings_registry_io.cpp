#include "framework/settings_registry_io.h"

#include "baseclasses/hresult.h"
#include "baseclasses/out_pointer.h"
#include "baseclasses/task_memory.h"
#include "framework/ansi_text.h"
#include "framework/optional_out.h"

CQZV7FilterSettingsRegistryIO::CQZV7FilterSettingsRegistryIO(REFCLSID clsid, HRESULT* result, DWORD maxValueBytes)
    : m_cbMaxValue(maxValueBytes), m_clsidFilter(clsid) {
    if (result && FAILED(*result)) return;
    TaskString clsidText;
    if (const HRESULT hr = StringFromCLSID(m_clsidFilter, OutPointer(clsidText)); FAILED(hr)) {
        SetIfGiven(result, hr);
        return;
    }
    m_strClsid = ToAnsi(clsidText.get()).value_or("");
    m_strKeyPath += m_strClsid;
}

HRESULT CQZV7FilterSettingsRegistryIO::WriteSettingValue(BSTR* text, LPCSTR valueName) {
    if (!valueName) return E_POINTER;
    if (SysStringLen(*text) == 0) return S_FALSE;
    const RegistryKey key = OpenKey(KEY_WRITE);
    if (!key) return E_FAIL;

    return CatchOutOfMemory([&] {
        const std::optional<std::string> ansi = ToAnsi(*text);
        if (!ansi) return E_FAIL;
        const auto* data = reinterpret_cast<const BYTE*>(ansi->c_str());
        return RegSetValueExA(key.get(), valueName, 0, REG_SZ, data, ansi->size() + 1) == ERROR_SUCCESS ? S_OK : E_FAIL;
    });
}

HRESULT CQZV7FilterSettingsRegistryIO::ReadSettingValue(LPCSTR valueName, BSTR* text) {
    if (!valueName) return E_POINTER;
    ClearBstr(text);
    const RegistryKey key = OpenKey(KEY_READ);
    if (!key) return E_FAIL;
    if (const HRESULT hr = m_ValueBuffer.Reserve(m_cbMaxValue); FAILED(hr)) return hr;
    m_ValueBuffer.Zero(true);

    BYTE* data = m_ValueBuffer.GetData();
    DWORD type = REG_NONE;
    DWORD size = m_cbMaxValue;
    if (RegQueryValueExA(key.get(), valueName, nullptr, &type, data, &size) != ERROR_SUCCESS) return E_FAIL;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return E_FAIL;
    if (size > 0 && data[size - 1] != '\0') return E_FAIL;

    *text = AnsiToBstr(reinterpret_cast<const char*>(data)).release();
    return *text ? S_OK : E_OUTOFMEMORY;
}

RegistryKey CQZV7FilterSettingsRegistryIO::OpenKey(REGSAM access) const {
    // Without the class id the path names the category's own key, which belongs to all filters.
    if (m_strClsid.empty()) return nullptr;
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExA(HKEY_CLASSES_ROOT, m_strKeyPath.c_str(), 0, access, &key);
    return RegistryKey(status == ERROR_SUCCESS ? key : nullptr);
}
