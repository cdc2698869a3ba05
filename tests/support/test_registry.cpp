/*
 * Builds registry paths for a class and its filter entry, reads keys and texts back, and sets up
 * temporary keys. A TempKey remembers the topmost key that it had to create, and deleting that
 * tree takes the lower ones along.
 */
#include "tests/support/test_registry.h"

#include "tests/support/com_support.h"

namespace {

std::wstring TextOf(REFCLSID clsid) {
    LPWSTR text = nullptr;
    REQUIRE(StringFromCLSID(clsid, &text));
    return TakeTaskString(text);
}

}  // namespace

std::wstring ClassKeyPath(REFCLSID clsid) { return L"CLSID\\" + TextOf(clsid); }

std::wstring FilterInstanceKeyPath(REFCLSID clsid) {
    return ClassKeyPath(CLSID_LegacyAmFilterCategory) + L"\\Instance\\" + TextOf(clsid);
}

bool KeyExists(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    return RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS && RegCloseKey(key) == ERROR_SUCCESS;
}

std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path, LPCWSTR name) {
    WCHAR text[1024];
    DWORD size = sizeof(text);
    // A missing value, another type and a text too long for the buffer all count as no text.
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size)) return std::nullopt;
    return text;
}

TempKey::TempKey(HKEY root, const std::wstring& path) : m_root(root) {
    // Walks up until a key exists. For A\B\C with just A present, m_firstCreated ends as A\B; if
    // the whole path exists, it stays empty and nothing is deleted later. The first component must
    // exist, as it has no backslash to cut at.
    for (std::wstring each = path; !KeyExists(root, each); each.resize(each.rfind(L'\\'))) m_firstCreated = each;
    const LSTATUS status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    Require(HRESULT_FROM_WIN32(status), "creating a key");
}

TempKey::~TempKey() {
    RegCloseKey(m_key);
    if (!m_firstCreated.empty()) RegDeleteTreeW(m_root, m_firstCreated.c_str());
}

void TempKey::Set(LPCSTR name, DWORD type, const Bytes& data) const {
    // Windows looks past an unterminated text, and takes a zero that it finds there along.
    Bytes padded = data;
    padded.push_back(0xFF);
    // The size leaves out the extra byte, which is there to be seen but not stored.
    const LSTATUS status = RegSetValueExA(m_key, name, 0, type, padded.data(), data.size());
    Require(HRESULT_FROM_WIN32(status), "setting a value");
}
