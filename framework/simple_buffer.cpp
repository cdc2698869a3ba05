#include "framework/simple_buffer.h"

#include <malloc.h>

#include <climits>

#include "imaging/imaging.h"

namespace {

constexpr size_t kAlignment = 32;

// The primitives take lengths as int. And near 4 GiB, some 32-bit runtimes wrap round when they add their padding.
constexpr DWORD kMaxSize = INT_MAX;

}  // namespace

void CDSFSimpleBuffer::Free() {
    _aligned_free(m_pData);
    m_pData = nullptr;
    m_cbCapacity = 0;
    m_cbUsed = 0;
}

HRESULT CDSFSimpleBuffer::Allocate(DWORD size) {
    Free();
    return size == 0 ? S_FALSE : Reserve(size);
}

HRESULT CDSFSimpleBuffer::Reserve(DWORD size) {
    m_cbUsed = 0;
    if (size <= m_cbCapacity) return S_OK;

    void* block = nullptr;
    if (size <= kMaxSize) {
        block = m_pData ? _aligned_realloc(m_pData, size, kAlignment) : _aligned_malloc(size, kAlignment);
    }
    if (!block) {
        Free();
        return E_OUTOFMEMORY;
    }
    m_pData = static_cast<BYTE*>(block);
    m_cbCapacity = size;
    return S_OK;
}

HRESULT CDSFSimpleBuffer::SetUsedSize(DWORD size) {
    if (size > m_cbCapacity) return E_INVALIDARG;
    m_cbUsed = size;
    return S_OK;
}

void CDSFSimpleBuffer::Zero(bool resetUsed) {
    if (m_pData) imaging::ZeroBytes(m_pData, m_cbCapacity);
    if (resetUsed) m_cbUsed = 0;
}
