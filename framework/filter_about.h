#pragma once

#include "framework/version_info.h"
#include "include/qzv7_test_renderer.h"

// IQZV7FilterAbout for a filter, which supplies IUnknown. The version resource is read at the first call.
class CQZV7BaseFilterAbout : public IQZV7FilterAbout {
public:
    STDMETHODIMP GetVendorInfo(BSTR* name, BSTR* description, BSTR* url) override;
    STDMETHODIMP GetVersion(int* major, int* minor, int* build, int* revision, BSTR* comments) override;
    STDMETHODIMP GetFileProperty(int index, BSTR* label, BSTR* value) override;

protected:
    ~CQZV7BaseFilterAbout() = default;

private:
    CFilterVersionInfo m_VersionInfo;
};
