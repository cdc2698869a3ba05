#include "baseclasses/unknown.h"

CUnknown::CUnknown(LPCTSTR objectName, IUnknown* owner)
    : m_pszObjectName(objectName), m_pOwner(owner ? owner : &m_Inner) {}

STDMETHODIMP CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown) return HandOut<IUnknown>(&m_Inner, ppv);
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingAddRef() { return ++m_cRef; }

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingRelease() {
    const ULONG remaining = --m_cRef;
    if (remaining == 0) {
        m_cRef = 1;  // a reference taken and dropped during destruction must not delete the object again
        delete this;
    }
    return remaining;
}

STDMETHODIMP CUnknown::CInnerUnknown::QueryInterface(REFIID riid, void** ppv) {
    return m_object.NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP_(ULONG) CUnknown::CInnerUnknown::AddRef() { return m_object.NonDelegatingAddRef(); }
STDMETHODIMP_(ULONG) CUnknown::CInnerUnknown::Release() { return m_object.NonDelegatingRelease(); }

HRESULT HandOutNewObject(CUnknown* object, REFIID riid, void** ppv) {
    *ppv = nullptr;
    if (!object) return E_OUTOFMEMORY;
    object->NonDelegatingAddRef();
    const HRESULT hr = object->NonDelegatingQueryInterface(riid, ppv);
    object->NonDelegatingRelease();
    return hr;
}
