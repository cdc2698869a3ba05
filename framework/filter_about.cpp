#include "framework/filter_about.h"

#include "framework/optional_out.h"

namespace {

constexpr WCHAR kVendorName[] = L"QZV7 GmbH";

}  // namespace

STDMETHODIMP CQZV7BaseFilterAbout::GetVendorInfo(BSTR* name, BSTR* description, BSTR* url) {
    CAutoLock lock(m_VersionInfo.RecordLock());
    if (const HRESULT hr = m_VersionInfo.LoadVersionInfo(); FAILED(hr)) return hr;
    if (name) *name = SysAllocString(kVendorName);
    if (description) *description = SysAllocString(kVendorName);
    if (url) *url = SysAllocString(QZV7_VENDOR_URL);
    return S_OK;
}

STDMETHODIMP CQZV7BaseFilterAbout::GetVersion(int* major, int* minor, int* build, int* revision, BSTR* comments) {
    CAutoLock lock(m_VersionInfo.RecordLock());
    if (const HRESULT hr = m_VersionInfo.LoadVersionInfo(); FAILED(hr)) return hr;
    const VersionNumber version = m_VersionInfo.FileVersion();
    SetIfGiven(major, version[0]);
    SetIfGiven(minor, version[1]);
    SetIfGiven(build, version[2]);
    SetIfGiven(revision, version[3]);
    if (comments) *comments = m_VersionInfo.FindVersionProperty(L"Comments").release();
    return S_OK;
}

STDMETHODIMP CQZV7BaseFilterAbout::GetFileProperty(int index, BSTR* label, BSTR* value) {
    if (!label || !value) return E_POINTER;
    *label = *value = nullptr;
    CAutoLock lock(m_VersionInfo.RecordLock());
    if (const HRESULT hr = m_VersionInfo.LoadVersionInfo(); FAILED(hr)) return hr;
    return m_VersionInfo.GetVersionProperty(index, label, value);
}
