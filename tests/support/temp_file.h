#pragma once

#include <optional>
#include <string>

#include "tests/support/guarded_buffer.h"

// Nothing if the file cannot be opened. It may be open for writing elsewhere.
std::optional<Bytes> ReadWholeFile(const std::wstring& path);

// The name of a file that does not exist yet, and is deleted afterwards.
class TempFile {
public:
    TempFile();
    TempFile(const TempFile&) = delete;
    ~TempFile();

    const wchar_t* Path() const { return m_path.c_str(); }
    std::optional<Bytes> Content() const { return ReadWholeFile(m_path); }

private:
    std::wstring m_path;
};
