#include "framework/version_info.h"

#include <dshow.h>

#include "baseclasses/hresult.h"
#include "framework/module_path.h"
#include "framework/simple_buffer.h"

namespace {

struct VersionPropertyKey {
    WCHAR key[32];
    WCHAR label[64];
};

// The first two labels also name the fixed product and file versions.
constexpr VersionPropertyKey VersionPropertyKeys[] = {
    {L"ProductVersionMain", L"Product Version"}, {L"FileVersionMain", L"File Version"},
    {L"ProductName", L"Product Name"},           {L"CompanyName", L"Company Name"},
    {L"LegalCopyright", L"Legal Copyright"},     {L"ProductVersion", L"Product Version"},
    {L"FileVersion", L"File Version"},           {L"Comments", L"Comments"},
    {L"OriginalFilename", L"Original Filename"}, {L"InternalName", L"Internal Name"},
    {L"FileDescription", L"File Description"},   {L"LegalTrademarks", L"Legal Trademarks"},
    {L"PrivateBuild", L"Private Build"},         {L"SpecialBuild", L"Special Build"},
};

struct Translation {
    WORD language;
    WORD codePage;
};

HRESULT ReadOwnVersionResource(CDSFSimpleBuffer& resource) {
    std::wstring directory, name, extension;
    if (const HRESULT hr = GetModulePathParts(directory, name, extension); FAILED(hr)) return hr;
    const std::wstring path = directory + name + extension;

    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    if (size == 0) return E_FAIL;
    // One more character, so that even the last text is terminated.
    if (const HRESULT hr = resource.Reserve(size + sizeof(WCHAR)); FAILED(hr)) return hr;
    resource.Zero(true);
    return GetFileVersionInfoW(path.c_str(), 0, size, resource.GetData()) ? S_OK : E_FAIL;
}

// NULL if the entry is missing or too short.
template <class Record>
const Record* FindRecord(const void* resource, LPCWSTR path) {
    void* value = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(resource, path, &value, &size) || size < sizeof(Record)) return nullptr;
    return static_cast<const Record*>(value);
}

// NULL if the entry is missing. An entry without a value points at whatever follows it, which is not its text.
LPCWSTR FindText(const void* resource, LPCWSTR path) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(resource, path, &value, &length)) return nullptr;
    return length == 0 ? L"" : static_cast<LPCWSTR>(value);
}

VersionNumber SplitVersion(DWORD high, DWORD low) { return {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)}; }

}  // namespace

VersionText::VersionText(VersionNumber number) {
    StringCchPrintfW(text, std::size(text), L"%d.%d.%d.%d", number[0], number[1], number[2], number[3]);
}

HRESULT CFilterVersionInfo::LoadVersionInfo() {
    if (m_bLoaded) return S_OK;
    const HRESULT result = CatchOutOfMemory([this] {
        CDSFSimpleBuffer resource;
        if (const HRESULT hr = ReadOwnVersionResource(resource); FAILED(hr)) return hr;
        ReadFixedVersions(resource.GetData());
        ReadStrings(resource.GetData());
        return S_OK;
    });
    m_bLoaded = SUCCEEDED(result);
    if (!m_bLoaded) Reset();
    return result;
}

HRESULT CFilterVersionInfo::GetVersionProperty(unsigned index, BSTR* label, BSTR* value) const {
    if (!label || !value) return E_POINTER;
    *label = *value = nullptr;
    if (index >= m_Properties.size()) return VFW_S_NO_MORE_ITEMS;

    Bstr labelCopy = MakeBstr(m_Properties[index].label.get());
    Bstr valueCopy = MakeBstr(m_Properties[index].value.get());
    if (!labelCopy || !valueCopy) return E_FAIL;
    *label = labelCopy.release();
    *value = valueCopy.release();
    return S_OK;
}

Bstr CFilterVersionInfo::FindVersionProperty(std::wstring_view label) const {
    for (const Property& property : m_Properties) {
        if (property.label.get() == label) return MakeBstr(property.value.get());
    }
    return nullptr;
}

void CFilterVersionInfo::Reset() {
    m_Properties.clear();
    m_wLanguage = m_wCodePage = 0;
    m_ProductVersion = m_FileVersion = {};
}

void CFilterVersionInfo::ReadFixedVersions(const void* resource) {
    if (const auto* fixed = FindRecord<VS_FIXEDFILEINFO>(resource, L"\\")) {
        m_ProductVersion = SplitVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        m_FileVersion = SplitVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    }
    Append(VersionPropertyKeys[0].label, VersionText(m_ProductVersion).text);
    Append(VersionPropertyKeys[1].label, VersionText(m_FileVersion).text);
}

void CFilterVersionInfo::ReadStrings(const void* resource) {
    const auto* translation = FindRecord<Translation>(resource, L"\\VarFileInfo\\Translation");
    if (!translation) return;
    m_wLanguage = translation->language;
    m_wCodePage = translation->codePage;

    for (const auto& [key, label] : VersionPropertyKeys) {
        WCHAR path[MAX_PATH];
        StringCchPrintfW(path, std::size(path), L"\\StringFileInfo\\%04x%04x\\%s", m_wLanguage, m_wCodePage, key);
        if (const LPCWSTR text = FindText(resource, path)) Append(label, text);
    }
}

void CFilterVersionInfo::Append(std::wstring_view label, std::wstring_view value) {
    Property property = {MakeBstr(label), MakeBstr(value)};
    if (!property.label || !property.value) throw std::bad_alloc();
    m_Properties.push_back(std::move(property));
}
