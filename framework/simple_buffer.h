#pragma once

#include <windows.h>

// One heap block, aligned for the imaging primitives. It has no lock of its own.
class CDSFSimpleBuffer {
public:
    CDSFSimpleBuffer() = default;
    CDSFSimpleBuffer(const CDSFSimpleBuffer&) = delete;
    CDSFSimpleBuffer& operator=(const CDSFSimpleBuffer&) = delete;
    virtual ~CDSFSimpleBuffer() { Free(); }

    void Free();

    // Replaces the block by one of exactly this size; S_FALSE and no block for 0. A failure leaves the buffer empty.
    HRESULT Allocate(DWORD size);

    // Grows the block to this size if it is smaller, keeping its bytes. The used size becomes 0. A failure leaves the
    // buffer empty.
    HRESULT Reserve(DWORD size);

    // E_INVALIDARG beyond the capacity.
    HRESULT SetUsedSize(DWORD size);

    // Zeroes the whole capacity.
    void Zero(bool resetUsed);

    BYTE* GetData() const { return m_pData; }

    // For reading only.
    BYTE* m_pData = nullptr;
    DWORD m_cbCapacity = 0;
    DWORD m_cbUsed = 0;
};
