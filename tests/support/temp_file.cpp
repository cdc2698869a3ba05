/*
 * Gives each temporary file a name of its own and reads files back whole, even while another
 * handle has them open for writing.
 */
#include "tests/support/temp_file.h"

#include <windows.h>

std::optional<Bytes> ReadWholeFile(const std::wstring& path) {
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    Bytes content(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, content.data(), content.size(), &read, nullptr);
    CloseHandle(file);
    // Drops what ReadFile did not deliver, down to nothing if it failed.
    content.resize(read);
    return content;
}

TempFile::TempFile() {
    static int count = 0;
    WCHAR folder[MAX_PATH];
    m_path.assign(folder, GetTempPathW(MAX_PATH, folder));
    // The process ID keeps parallel runs apart, the counter the files of one run.
    m_path +=
        L"qzv7-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count) + L"-\u00e4\u4e2d.bin";
    DeleteFileW(Path());
}

TempFile::~TempFile() { DeleteFileW(Path()); }
