#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/support/guarded_buffer.h"

// Below HKEY_CLASSES_ROOT.
std::wstring ClassKeyPath(REFCLSID clsid);
std::wstring FilterInstanceKeyPath(REFCLSID clsid);

bool KeyExists(HKEY root, const std::wstring& path);
std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path, LPCWSTR name);

// Creates a key, and afterwards removes it together with any parents that it had to create.
class TempKey {
public:
    TempKey(HKEY root, const std::wstring& path);
    TempKey(const TempKey&) = delete;
    ~TempKey();

    void Set(LPCSTR name, DWORD type, const Bytes& data) const;

private:
    const HKEY m_root;
    std::wstring m_firstCreated;
    HKEY m_key = nullptr;
};
