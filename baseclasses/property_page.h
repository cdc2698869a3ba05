#pragma once

#include <ocidl.h>

#include "baseclasses/com_ptr.h"
#include "baseclasses/unknown.h"

// A property page made from an extended dialog template and a title in the module's resources. It only shows things: it
// is never dirty. All calls come on the thread of the property frame.
class CBasePropertyPage : public CUnknown, public IPropertyPage {
public:
    CBasePropertyPage(LPCTSTR objectName, IUnknown* owner, int dialogId, int titleId);
    ~CBasePropertyPage() override;

    DELEGATE_IUNKNOWN_TO_OWNER
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IPropertyPage
    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT rect) override;
    STDMETHODIMP IsPageDirty() override { return S_FALSE; }
    STDMETHODIMP Apply() override { return OnApplyChanges(); }
    STDMETHODIMP Help(LPCOLESTR /*folder*/) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* /*message*/) override { return E_NOTIMPL; }

protected:
    virtual HRESULT OnConnect(IUnknown* object) = 0;
    virtual HRESULT OnDisconnect() = 0;
    virtual HRESULT OnActivate() = 0;
    virtual HRESULT OnDeactivate() { return S_OK; }
    virtual HRESULT OnApplyChanges() { return S_OK; }
    // As a dialog procedure: FALSE leaves the message to the dialog manager.
    virtual INT_PTR OnReceiveMessage(HWND /*dialog*/, UINT /*message*/, WPARAM, LPARAM) { return FALSE; }

    // The dialog, an ANSI window, while the page is active.
    HWND m_hwnd = nullptr;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    HRESULT MeasureDialog(SIZE* size) const;

    const int m_DialogId;
    const int m_TitleId;
    ComPtr<IPropertyPageSite> m_pSite;
};
