#include "baseclasses/persist_stream.h"

#include <dshow.h>

#include <string_view>

using namespace std::literals;

namespace {

constexpr ULONG kHeaderCharacters = 12;
constexpr ULONG kHeaderBytes = kHeaderCharacters * sizeof(WCHAR);
constexpr std::wstring_view kHeaderEndings = L" \t\r\n\0"sv;

// Reads a decimal number and the one character that ends it.
HRESULT ReadHeader(IStream* stream, DWORD* version) {
    bool isNegative = false;
    bool hasDigits = false;
    DWORD value = 0;
    for (bool isFirst = true;; isFirst = false) {
        WCHAR character = 0;
        ULONG read = 0;
        if (const HRESULT hr = stream->Read(&character, sizeof(character), &read); FAILED(hr)) return hr;
        if (read != sizeof(character)) return VFW_E_INVALID_FILE_FORMAT;

        if (character >= L'0' && character <= L'9') {
            value = value * 10 + (character - L'0');
            hasDigits = true;
        } else if (character == L'-' && isFirst) {
            isNegative = true;
        } else if (hasDigits && kHeaderEndings.find(character) != kHeaderEndings.npos) {
            *version = isNegative ? -value : value;
            return S_OK;
        } else {
            return VFW_E_INVALID_FILE_FORMAT;
        }
    }
}

}  // namespace

HRESULT WriteAllToStream(IStream* stream, const void* data, ULONG size) {
    ULONG written = 0;
    if (const HRESULT hr = stream->Write(data, size, &written); FAILED(hr)) return hr;
    return written == size ? S_OK : E_FAIL;
}

STDMETHODIMP CPersistStream::Load(IStream* stream) {
    if (!stream) return E_POINTER;
    if (const HRESULT hr = ReadHeader(stream, &m_dwFileVersion); FAILED(hr)) return hr;
    return ReadFromStream(stream);
}

STDMETHODIMP CPersistStream::Save(IStream* stream, BOOL /*clearDirty*/) {
    if (!stream) return E_POINTER;
    WCHAR header[kHeaderCharacters + 1];
    StringCchPrintfW(header, std::size(header), L"%011d ", GetSoftwareVersion());
    if (const HRESULT hr = WriteAllToStream(stream, header, kHeaderBytes); FAILED(hr)) return hr;
    return WriteToStream(stream);
}

STDMETHODIMP CPersistStream::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    size->QuadPart = kHeaderBytes + SizeMax();
    return S_OK;
}
