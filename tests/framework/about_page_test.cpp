/*
 * Hosts the renderer's property page in a bare frame window, as a property sheet would, and reads
 * back the text that it shows. A page gets its object through SetObjects, creates its dialog in
 * Activate and destroys it in Deactivate, and the tests also break that order on purpose. One kind
 * of object is the real filter from the registered module, another a fake whose answers are partly
 * failures, and a third lacks the interface altogether.
 */
#include "tests/support/import_hook.h"
#include "tests/support/loaded_module.h"

namespace {

constexpr int kTextBox = 1002;

// Has no vendor to name, and labels around the width of the first column.
class OddAbout final : public Fake<IQZV7FilterAbout> {
public:
    STDMETHODIMP GetVendorInfo(BSTR*, BSTR*, BSTR*) override { return E_FAIL; }
    STDMETHODIMP GetVersion(int*, int*, int*, int*, BSTR*) override { return E_FAIL; }
    STDMETHODIMP GetFileProperty(int index, BSTR* label, BSTR* value) override {
        // Indexes 0 to 2 give labels of 19, 20 and 21 characters, around a column 20 wide. The
        // failure at index 3 ends the list.
        if (index > 2) return E_FAIL;
        *label = SysAllocString(std::wstring(19 + index, L'L').c_str());
        *value = index == 2 ? nullptr : SysAllocString(L"v");
        return S_OK;
    }

private:
    // Answers for the about interface with what the base class finds for IUnknown, and passes
    // other ids on unchanged.
    void* Find(REFIID riid) override { return Fake::Find(riid == IID_IQZV7FilterAbout ? IID_IUnknown : riid); }
};

class AboutPage : public testing::Test {
protected:
    // Destroying the frame takes a dialog inside it along. The members are still alive at this
    // point, so the page can handle the loss of its window.
    ~AboutPage() override { DestroyWindow(frame); }

    HRESULT Connect(IUnknown* object) const { return page->SetObjects(1, &object); }
    HRESULT Activate() const { return page->Activate(frame, &area, FALSE); }
    HWND Dialog() const { return GetWindow(frame, GW_CHILD); }

    std::wstring Text() const {
        WCHAR text[2000];
        // The braces build the string from the buffer and the length returned, which is 0 without
        // a dialog, so the result is then empty.
        return {text, GetDlgItemTextW(Dialog(), kTextBox, text, std::size(text))};
    }

    // Members are destroyed in reverse order, so the page goes before the fake object that it may
    // still hold and before the module that implements it. The module also has to be registered
    // before the page can be created.
    const RegisteredModule module;
    OddAbout odd;
    const RECT area = {10, 20, 510, 260};
    // A borderless popup at the screen's origin makes client and screen coordinates equal, so the
    // dialog's screen rectangle can be compared with the area directly.
    const HWND frame = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 600, 300, nullptr, nullptr, nullptr, 0);
    ComPtr<IPropertyPage> page = CREATE(IPropertyPage, CLSID_TestRendererAboutPage);
};

TEST_F(AboutPage, ShowsTheRenderersVendorAndVersionAtEachActivation) {
    PROPPAGEINFO info;
    ASSERT_HR(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(TakeTaskString(info.pszTitle), L"About");
    ASSERT_HR(Connect(module.CreateFilter().Get()), S_OK);

    // Labels are filled up to 20 characters: "Vendor:" has 7 and gets 13 spaces.
    const std::wstring expected = L"Vendor:             QZV7 GmbH\r\r\n"
                                  L"Vendor description: QZV7 GmbH\r\r\n"
                                  L"Vendor URL:         " QZV7_VENDOR_URL L"\r\r\n"
                                  L"\r\r\n"
                                  L"Filter file properties:\r\r\n"
                                  L"Product Version     " QZV7_VERSION L"\r\r\n"
                                  L"File Version        " QZV7_VERSION L"\r\r\n"
                                  L"Product Name        QZV7 Test Renderer\r\r\n";
    for (int round = 0; round < 2; ++round) {
        ASSERT_HR(Activate(), S_OK);
        // A second activation is refused and must leave the dialog that is already there intact,
        // as the text below shows.
        EXPECT_HR(Activate(), E_UNEXPECTED);
        EXPECT_EQ(Text().substr(0, expected.size()), expected);

        RECT shown, templateSize = {0, 0, 250, 110};
        GetWindowRect(Dialog(), &shown);
        // Converts the size of 250 by 110 dialog units to pixels with the dialog's own font, for
        // comparison with the page's reported size.
        MapDialogRect(Dialog(), &templateSize);
        EXPECT_TRUE((GetWindowLongW(Dialog(), GWL_STYLE) & WS_VISIBLE) && EqualRect(&shown, &area));
        EXPECT_EQ(std::pair(info.size.cx, info.size.cy), std::pair(templateSize.right, templateSize.bottom));
        EXPECT_TRUE(GetWindowLongW(GetDlgItem(Dialog(), kTextBox), GWL_STYLE) & ES_READONLY);
        EXPECT_HR(page->IsPageDirty(), S_FALSE);
        EXPECT_HR(page->Deactivate(), S_OK);
        EXPECT_FALSE(Dialog());
    }
}

HWND WINAPI CreateNoDialog(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return nullptr; }

TEST_F(AboutPage, DescribesItselfEvenWhereItCannotBeShown) {
    const ImportHook noDesktop(module.handle, "CreateDialogParamA", CreateNoDialog);
    PROPPAGEINFO info;
    ASSERT_HR(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(TakeTaskString(info.pszTitle), L"About");
    // With no dialog to measure, the size comes from the system's base units, a quarter across and
    // an eighth down. Base units of 8 by 16, for instance, give 500 by 220 pixels. The tolerance
    // of 1 allows for rounding.
    EXPECT_NEAR(info.size.cx, 250 * LOWORD(GetDialogBaseUnits()) / 4, 1);
    EXPECT_NEAR(info.size.cy, 110 * HIWORD(GetDialogBaseUnits()) / 8, 1);
    EXPECT_TRUE(FAILED(Activate()));
}

TEST_F(AboutPage, ShowsWhateverItsObjectCanTell) {
    Connect(&odd);
    Connect(&odd);
    // Connecting twice must leave one reference, so the page has to release the object it held
    // before.
    EXPECT_EQ(odd.references, 1);
    ASSERT_HR(Activate(), S_OK);
    // The failed vendor call drops the whole vendor block. A label of 19 characters gets one
    // space, one of 20 none, and one of 21 is neither cut nor followed by a value.
    EXPECT_EQ(Text(),
              L"Filter file properties:\r\r\n"
              L"LLLLLLLLLLLLLLLLLLL v\r\r\n"
              L"LLLLLLLLLLLLLLLLLLLLv\r\r\n"
              L"LLLLLLLLLLLLLLLLLLLLL\r\r\n");
    EXPECT_HR(page->SetObjects(0, nullptr), S_OK);
    EXPECT_HR(page->SetObjects(0, nullptr), E_UNEXPECTED);
}

TEST_F(AboutPage, StaysEmptyForAnObjectWithoutTheInterface) {
    Fake<IUnknown> stranger;
    EXPECT_HR(Connect(&stranger), E_NOINTERFACE);
    // The activation reports that there is no object, yet the dialog is created and stays empty.
    EXPECT_HR(Activate(), E_POINTER);
    EXPECT_TRUE(Dialog());
    EXPECT_EQ(Text(), L"");
}

TEST_F(AboutPage, SurvivesItsDialogAndIsNotSurvivedByIt) {
    Connect(&odd);
    Activate();
    // The window vanishes behind the page's back. The page has to notice this, so that Deactivate
    // reports it and a later Activate can build a new dialog.
    DestroyWindow(Dialog());
    EXPECT_HR(page->Deactivate(), E_UNEXPECTED);

    ASSERT_HR(Activate(), S_OK);
    page.Reset();
    EXPECT_FALSE(Dialog());
}

}  // namespace
