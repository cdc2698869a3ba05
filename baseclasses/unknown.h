#pragma once

#include <unknwn.h>

#include <atomic>

#include "baseclasses/module.h"

// The base of every COM object here: reference counting and aggregation.
//
// An object answers for itself through the NonDelegating methods. The IUnknown methods of all its interfaces go to its
// owner, which is the aggregating object if there is one, and otherwise leads straight back to those methods.
class CUnknown {
public:
    // The name is a label for the debugger, and may be NULL.
    CUnknown(LPCTSTR objectName, IUnknown* owner);
    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;

    STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv);
    STDMETHOD_(ULONG, NonDelegatingAddRef)();
    STDMETHOD_(ULONG, NonDelegatingRelease)();
    virtual ~CUnknown() = default;

    IUnknown* GetOwner() const { return m_pOwner; }

private:
    // The object's own identity, and the pointer through which an aggregating object holds it.
    class CInnerUnknown final : public IUnknown {
    public:
        explicit CInnerUnknown(CUnknown& object) : m_object(object) {}
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

    private:
        CUnknown& m_object;
    };

    CModuleLock m_ModuleLock;
    const LPCTSTR m_pszObjectName;
    CInnerUnknown m_Inner{*this};
    IUnknown* const m_pOwner;
    std::atomic<ULONG> m_cRef = 0;
};

// One set of methods overrides IUnknown in every interface that the class has inherited so far.
#define DELEGATE_IUNKNOWN_TO_OWNER                                                                                  \
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return GetOwner()->QueryInterface(riid, ppv); } \
    STDMETHODIMP_(ULONG) AddRef() override { return GetOwner()->AddRef(); }                                         \
    STDMETHODIMP_(ULONG) Release() override { return GetOwner()->Release(); }

// Gives a caller an interface with a reference of its own.
template <class Interface>
HRESULT HandOut(Interface* object, void** ppv) {
    object->AddRef();
    *ppv = object;
    return S_OK;
}

// Gives a caller one interface of a new object, or deletes the object if it has no such interface.
HRESULT HandOutNewObject(CUnknown* object, REFIID riid, void** ppv);
