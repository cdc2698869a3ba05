/*
 * Fills a text box with the vendor details and file properties that a connected object reports.
 * OnConnect takes the object's interface, OnActivate reads everything through it, and OnDisconnect
 * drops it, so activation without a connection fails. The text grows line by line as one wide
 * string and becomes ANSI only on its way to the window.
 */
#include "framework/about_page.h"

#include <algorithm>

#include "baseclasses/hresult.h"
#include "baseclasses/out_pointer.h"
#include "framework/about_page_ids.h"
#include "framework/ansi_text.h"
#include "framework/optional_out.h"

namespace {

constexpr size_t kLabelWidth = 20;
// The form that an edit control uses for a soft line break.
constexpr WCHAR kLineEnd[] = L"\r\r\n";

}  // namespace

CUnknown* CQZV7FilterAboutPropertyPage::CreateInstance(IUnknown* owner, HRESULT* result) {
    auto* page = new (std::nothrow) CQZV7FilterAboutPropertyPage(owner);
    SetIfGiven(result, page ? S_OK : E_OUTOFMEMORY);
    return page;
}

CQZV7FilterAboutPropertyPage::CQZV7FilterAboutPropertyPage(IUnknown* owner)
    : CBasePropertyPage(nullptr, owner, IDD_ABOUT, IDS_ABOUT_TITLE) {}

HRESULT CQZV7FilterAboutPropertyPage::OnConnect(IUnknown* object) {
    // Dropped first, so a failed connection does not leave the previous object in place.
    m_pFilterAbout.Reset();
    return SUCCEEDED(object->QueryInterface(IID_IQZV7FilterAbout, &m_pFilterAbout)) ? S_OK : E_NOINTERFACE;
}

HRESULT CQZV7FilterAboutPropertyPage::OnDisconnect() {
    if (!m_pFilterAbout) return E_UNEXPECTED;
    m_pFilterAbout.Reset();
    return S_OK;
}

HRESULT CQZV7FilterAboutPropertyPage::OnActivate() {
    if (!m_pFilterAbout) return E_POINTER;
    return CatchOutOfMemory([this] {
        std::wstring text;
        AppendVendor(text);
        AppendFileProperties(text);

        const HWND textBox = GetDlgItem(m_hwnd, IDC_ABOUT_TEXT);
        // Affects only text read back from the control, not what it shows.
        SendMessageA(textBox, EM_FMTLINES, FALSE, 0);
        // If the conversion fails, the box is left empty and activation goes on.
        SetWindowTextA(textBox, ToAnsi(text.c_str()).value_or("").c_str());
    });
}

void CQZV7FilterAboutPropertyPage::AppendVendor(std::wstring& text) const {
    Bstr name, description, url;
    if (FAILED(m_pFilterAbout->GetVendorInfo(OutPointer(name), OutPointer(description), OutPointer(url)))) return;
    AppendAboutLine(text, L"Vendor: ", name.get());
    AppendAboutLine(text, L"Vendor description: ", description.get());
    AppendAboutLine(text, L"Vendor URL: ", url.get());
    AppendAboutLine(text, nullptr, nullptr);
}

void CQZV7FilterAboutPropertyPage::AppendFileProperties(std::wstring& text) const {
    AppendAboutLine(text, L"Filter file properties:", nullptr);
    Bstr label, value;
    // Indexes run from 0, and the first result other than S_OK ends the list, S_FALSE included.
    for (int index = 0; m_pFilterAbout->GetFileProperty(index, OutPointer(label), OutPointer(value)) == S_OK; ++index) {
        AppendAboutLine(text, label.get(), value.get());
    }
}

void CQZV7FilterAboutPropertyPage::AppendAboutLine(std::wstring& text, LPCWSTR label, LPCWSTR value) {
    if (label) {
        // Counts from the end of the text, which is the start of a new line. "Vendor: " has 8
        // characters and gets 12 spaces.
        const size_t valueColumn = text.size() + kLabelWidth;
        text += label;
        // The max keeps a longer label whole, such as the 23 characters of "Filter file
        // properties:".
        text.resize(std::max(text.size(), valueColumn), L' ');
    }
    if (value) text += value;
    text += kLineEnd;
}
