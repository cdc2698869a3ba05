// One section's text in a settings stream: its byte length as six UTF-16 digits, then the text with its terminator.
// `limit` is the largest record, and `scratch` is reused from record to record.
#pragma once

#include <objidl.h>

#include "framework/simple_buffer.h"

// E_INVALIDARG for an empty text and E_OUTOFMEMORY for one that is too long; nothing is written then.
HRESULT WriteSettingsRecord(IStream* stream, BSTR text, DWORD limit, CDSFSimpleBuffer& scratch);

// Frees the text held before. S_FALSE if no further record can be read. E_FAIL for a length that is cut short, and
// E_INVALIDARG for one that is negative or over the limit.
HRESULT ReadSettingsRecord(IStream* stream, BSTR* text, DWORD limit, CDSFSimpleBuffer& scratch);
