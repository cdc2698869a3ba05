#pragma once

#include <objidl.h>

// IPersistStream as a version header followed by whatever the derived class writes. The derived class also supplies
// IUnknown and GetClassID.
class CPersistStream : public IPersistStream {
public:
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;

    virtual DWORD GetSoftwareVersion() { return 0; }
    virtual int SizeMax() = 0;
    virtual HRESULT WriteToStream(IStream* stream) = 0;
    virtual HRESULT ReadFromStream(IStream* stream) = 0;

protected:
    ~CPersistStream() = default;

    // The version in the header of the stream last loaded.
    DWORD m_dwFileVersion = 0;
};

// Takes a short write for the failure that it is.
HRESULT WriteAllToStream(IStream* stream, const void* data, ULONG size);
