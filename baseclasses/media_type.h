#pragma once

#include <dshow.h>

// Fills `target`, which holds nothing yet, with a deep copy. After a failure it has no format block and no pUnk.
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE& source);

// Frees the format block and releases pUnk.
void FreeMediaType(AM_MEDIA_TYPE& type);

// A media type that owns its format block and pUnk. Copying can fail, so it is spelt Set.
class CMediaType : public AM_MEDIA_TYPE {
public:
    CMediaType();
    CMediaType(CMediaType&& other) noexcept;
    CMediaType& operator=(CMediaType&& other) noexcept;
    ~CMediaType();

    // A failure changes nothing.
    HRESULT Set(const AM_MEDIA_TYPE& source);

    // Gives up ownership and becomes empty.
    AM_MEDIA_TYPE Detach();
};
