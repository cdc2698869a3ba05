// The dump file: the payloads of the samples, back to back, and nothing else.
#include <cwchar>

#include "baseclasses/hresult.h"
#include "baseclasses/task_memory.h"
#include "renderer/filter.h"

STDMETHODIMP CUxTRndFilter::SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* /*type*/) {
    if (!name) return E_POINTER;
    const size_t length = std::wcslen(name);
    if (length > MAX_PATH) return HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    HeapString copy = length > 0 ? CopyToHeap(name) : nullptr;
    if (length > 0 && !copy) return E_OUTOFMEMORY;

    CAutoLock lock(&m_csFilter);
    m_pszDumpFileName = std::move(copy);
    m_bWriteError = FALSE;
    if (!m_pszDumpFileName) return S_FALSE;

    // Creating the file shows at once whether the name is any good. During a dump nothing is created, and that dump
    // ends.
    const HRESULT hr = OpenDumpFile();
    CloseDumpFile();
    return hr;
}

STDMETHODIMP CUxTRndFilter::GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type) {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (type) *type = {};
    CAutoLock lock(&m_csFilter);
    return m_pszDumpFileName ? CopyToTaskMemory(m_pszDumpFileName.get(), name) : S_OK;
}

HRESULT CUxTRndFilter::OpenDumpFile() {
    if (m_hDumpFile.IsOpen()) return S_OK;
    if (!m_pszDumpFileName) return ERROR_INVALID_NAME;  // positive: having no name is no failure
    m_bDumpLossReported = false;
    m_hDumpFile.Reset(
        CreateFileW(m_pszDumpFileName.get(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr));
    return m_hDumpFile.IsOpen() ? S_OK : HResultFromLastError();
}

// The file is opened in every mode, but only a dump is lost without it.
HRESULT CUxTRndFilter::OpenDumpFileForStreaming() {
    const HRESULT hr = OpenDumpFile();
    return m_nThumbnailMode == kModeDump ? hr : S_OK;
}

HRESULT CUxTRndFilter::CloseDumpFile() {
    CAutoLock lock(&m_csFilter);
    m_hDumpFile.Reset();
    return S_OK;
}

// On the streaming thread, which already holds both locks that Stop takes.
HRESULT CUxTRndFilter::OnDumpWriteError() {
    const HRESULT hr = HResultFromLastError();
    if (hr == HRESULT_FROM_WIN32(ERROR_DISK_FULL)) {
        Stop();
        m_bWriteError = TRUE;
    }
    return hr;
}
