#pragma once

#include <windows.h>

// Owns what CreateFile returns.
class CFileHandle {
public:
    CFileHandle() = default;
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    ~CFileHandle() { Reset(); }

    void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (IsOpen()) CloseHandle(m_handle);
        m_handle = handle;
    }

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

    // Carries on after a short write. After a failure, GetLastError has the reason.
    bool WriteAll(const void* data, DWORD size) const {
        for (const BYTE* next = static_cast<const BYTE*>(data); size > 0;) {
            DWORD written = 0;
            if (!WriteFile(m_handle, next, size, &written, nullptr)) return false;
            if (written == 0) {
                SetLastError(ERROR_WRITE_FAULT);
                return false;
            }
            next += written;
            size -= written;
        }
        return true;
    }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};
