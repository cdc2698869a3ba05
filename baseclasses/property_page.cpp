#include "baseclasses/property_page.h"

#include "baseclasses/hresult.h"
#include "baseclasses/task_memory.h"

namespace {

// How an extended dialog template begins; the platform declares no such structure.
struct ExtendedTemplateHeader {
    WORD version, signature;
    DWORD helpId, extendedStyle, style;
    WORD controlCount;
    short x, y, width, height;
};

// For a host that cannot create windows: the size that the dialog would have in the system font.
HRESULT EstimateDialogSize(int dialogId, SIZE* size) {
    const HRSRC resource = FindResourceW(g_hInst, MAKEINTRESOURCEW(dialogId), RT_DIALOG);
    if (!resource) return HResultFromLastError();
    const auto* header = static_cast<const ExtendedTemplateHeader*>(LockResource(LoadResource(g_hInst, resource)));
    const LONG units = GetDialogBaseUnits();
    *size = {MulDiv(header->width, LOWORD(units), 4), MulDiv(header->height, HIWORD(units), 8)};
    return S_OK;
}

}  // namespace

CBasePropertyPage::CBasePropertyPage(LPCTSTR objectName, IUnknown* owner, int dialogId, int titleId)
    : CUnknown(objectName, owner), m_DialogId(dialogId), m_TitleId(titleId) {}

// A dialog that outlived the page would call into freed memory, or into a module that has gone.
CBasePropertyPage::~CBasePropertyPage() {
    if (m_hwnd) DestroyWindow(m_hwnd);
}

STDMETHODIMP CBasePropertyPage::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (ppv && riid == IID_IPropertyPage) return HandOut<IPropertyPage>(this, ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBasePropertyPage::SetPageSite(IPropertyPageSite* site) {
    if (site && m_pSite) return E_UNEXPECTED;
    m_pSite = site;
    return S_OK;
}

STDMETHODIMP CBasePropertyPage::Activate(HWND parent, LPCRECT rect, BOOL /*modal*/) {
    if (!rect) return E_POINTER;
    if (m_hwnd) return E_UNEXPECTED;
    m_hwnd =
        CreateDialogParamA(g_hInst, MAKEINTRESOURCEA(m_DialogId), parent, DialogProc, reinterpret_cast<LPARAM>(this));
    if (!m_hwnd) return HResultFromLastError();

    // Without this style the frame's search for the next tab stop cannot leave the page, and never ends.
    SetWindowLongPtrA(m_hwnd, GWL_EXSTYLE, GetWindowLongPtrA(m_hwnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);

    // A page that cannot be filled is still shown, and is deactivated like any other.
    const HRESULT hr = OnActivate();
    Move(rect);
    Show(SW_SHOWNORMAL);
    return hr;
}

STDMETHODIMP CBasePropertyPage::Deactivate() {
    if (!m_hwnd) return E_UNEXPECTED;
    const HRESULT hr = OnDeactivate();
    DestroyWindow(m_hwnd);
    return hr;
}

STDMETHODIMP CBasePropertyPage::GetPageInfo(PROPPAGEINFO* info) {
    if (!info) return E_POINTER;
    *info = {};
    info->cb = sizeof(*info);
    if (const HRESULT hr = MeasureDialog(&info->size); FAILED(hr)) return hr;

    // With no buffer size, LoadString points into the resource.
    const WCHAR* title = L"";
    const size_t length = LoadStringW(g_hInst, m_TitleId, reinterpret_cast<LPWSTR>(&title), 0);
    return CopyToTaskMemory({title, length}, &info->pszTitle);
}

STDMETHODIMP CBasePropertyPage::SetObjects(ULONG count, IUnknown** objects) {
    if (count == 0) return OnDisconnect();
    if (count > 1) return E_UNEXPECTED;
    if (!objects || !objects[0]) return E_POINTER;
    return OnConnect(objects[0]);
}

STDMETHODIMP CBasePropertyPage::Show(UINT command) {
    if (!m_hwnd) return E_UNEXPECTED;
    if (command != SW_SHOW && command != SW_SHOWNORMAL && command != SW_HIDE) return E_INVALIDARG;
    ShowWindow(m_hwnd, command);
    return S_OK;
}

STDMETHODIMP CBasePropertyPage::Move(LPCRECT rect) {
    if (!rect) return E_POINTER;
    if (!m_hwnd) return E_UNEXPECTED;
    MoveWindow(m_hwnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

INT_PTR CALLBACK CBasePropertyPage::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto* page = reinterpret_cast<CBasePropertyPage*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!page) return FALSE;
    if (message == WM_NCDESTROY) page->m_hwnd = nullptr;  // also when the frame's window takes the dialog with it
    return page->OnReceiveMessage(dialog, message, wParam, lParam);
}

// The size in pixels depends on the template's font, so it is taken from a dialog that is never shown.
HRESULT CBasePropertyPage::MeasureDialog(SIZE* size) const {
    const HWND dialog = CreateDialogParamA(g_hInst, MAKEINTRESOURCEA(m_DialogId), HWND_MESSAGE, DialogProc, 0);
    if (!dialog) return EstimateDialogSize(m_DialogId, size);
    RECT rect = {};
    GetWindowRect(dialog, &rect);
    DestroyWindow(dialog);
    *size = {rect.right - rect.left, rect.bottom - rect.top};
    return S_OK;
}
