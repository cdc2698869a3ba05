#include "framework/settings_record.h"

#include <strsafe.h>

#include <cwchar>

#include "baseclasses/persist_stream.h"
#include "framework/bstr.h"

namespace {

constexpr DWORD kPrefixBytes = 6 * sizeof(WCHAR);
constexpr DWORD kMaxTextBytes = 999'999;  // what six digits can count

WCHAR* TextIn(const CDSFSimpleBuffer& scratch) { return reinterpret_cast<WCHAR*>(scratch.GetData()); }

// Reads up to `size` bytes. Zeros complete an odd last character and terminate the text, whatever the stream holds.
HRESULT ReadText(IStream* stream, DWORD size, CDSFSimpleBuffer& scratch, ULONG* read) {
    if (const HRESULT hr = scratch.Reserve(size + size % sizeof(WCHAR) + sizeof(WCHAR)); FAILED(hr)) return hr;
    scratch.Zero(true);
    return stream->Read(scratch.GetData(), size, read);
}

}  // namespace

HRESULT WriteSettingsRecord(IStream* stream, BSTR text, DWORD limit, CDSFSimpleBuffer& scratch) {
    if (!stream) return E_POINTER;
    const ULONGLONG length = SysStringLen(text);
    if (length == 0) return E_INVALIDARG;
    const ULONGLONG textBytes = (length + 1) * sizeof(WCHAR);
    const ULONGLONG recordBytes = kPrefixBytes + textBytes;
    if (textBytes > kMaxTextBytes || recordBytes > limit) return E_OUTOFMEMORY;

    // A text with an embedded NUL is formatted up to there; the zeros behind it keep the record's length.
    if (const HRESULT hr = scratch.Reserve(recordBytes); FAILED(hr)) return hr;
    scratch.Zero(true);
    const HRESULT hr =
        StringCbPrintfW(TextIn(scratch), scratch.m_cbCapacity, L"%06d%s", static_cast<int>(textBytes), text);
    return FAILED(hr) ? hr : WriteAllToStream(stream, scratch.GetData(), recordBytes);
}

HRESULT ReadSettingsRecord(IStream* stream, BSTR* text, DWORD limit, CDSFSimpleBuffer& scratch) {
    if (!stream) return E_POINTER;
    ClearBstr(text);

    // Sections without a text have no record, so the stream may well end here.
    ULONG read = 0;
    if (FAILED(ReadText(stream, kPrefixBytes, scratch, &read)) || read == 0) return S_FALSE;
    if (read < kPrefixBytes) return E_FAIL;

    const DWORD textBytes = std::wcstol(TextIn(scratch), nullptr, 10);  // a negative length becomes a huge one
    if (textBytes > limit) return E_INVALIDARG;
    if (FAILED(ReadText(stream, textBytes, scratch, &read)) || read < textBytes) return S_FALSE;
    if (textBytes == 0) return S_OK;

    *text = SysAllocString(TextIn(scratch));
    return *text ? S_OK : E_OUTOFMEMORY;
}
