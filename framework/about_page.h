/*
 * Declares a property page that depends on one interface, taken on connection and read at
 * activation.
 */
#pragma once

#include <string>

#include "baseclasses/property_page.h"
#include "include/qzv7_test_renderer.h"

// Shows what an object's IQZV7FilterAbout says, in a read-only text box.
class CQZV7FilterAboutPropertyPage final : public CBasePropertyPage {
public:
    // Returns null, with E_OUTOFMEMORY as the result, if the page cannot be allocated.
    static CUnknown* CreateInstance(IUnknown* owner, HRESULT* result);

private:
    explicit CQZV7FilterAboutPropertyPage(IUnknown* owner);

    HRESULT OnConnect(IUnknown* object) override;
    HRESULT OnDisconnect() override;
    HRESULT OnActivate() override;

    void AppendVendor(std::wstring& text) const;
    void AppendFileProperties(std::wstring& text) const;
    static void AppendAboutLine(std::wstring& text, LPCWSTR label, LPCWSTR value);

    // Null except between a successful OnConnect and OnDisconnect.
    ComPtr<IQZV7FilterAbout> m_pFilterAbout;
};
