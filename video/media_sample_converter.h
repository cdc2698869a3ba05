#pragma once

#include "video/converter_chain.h"

// Judges DirectShow media types by the converter table, and runs the steps of the chosen converters.
class CDSFVPColorSpacesConverterMSampleToVideo : public CDSFVPBaseColorSpacesConverter {
public:
    // Throws when memory runs out.
    explicit CDSFVPColorSpacesConverterMSampleToVideo(int mode) : CDSFVPBaseColorSpacesConverter(mode) {}

    // S_OK for progressive video that the source can be converted into; else VFW_E_TYPE_NOT_ACCEPTED, or E_POINTER if
    // the type or a format block that it needs is missing.
    HRESULT CheckOutputMediaType(const AM_MEDIA_TYPE* type) const override;

    // Runs ConvertStep of the chosen converters, and so moves no pixels. With equal keys the output is the source frame
    // itself, and the other two frames are deleted. E_POINTER if the keys differ and no converter is chosen.
    HRESULT ConvertSample() override;

    ~CDSFVPColorSpacesConverterMSampleToVideo() override;

    // Forgets both keys and the intermediate frame. Takes the lock.
    virtual void ResetConversion();

    // Both take the lock, but only while they choose the description.
    virtual CDSFVPFrameInfo* GetInputFrameInfo();
    virtual CDSFVPFrameInfo* GetOutputFrameInfo();

    // As CheckOutputMediaType, for video that can be converted into the target.
    virtual HRESULT CheckInputMediaType(const AM_MEDIA_TYPE* type) const;

    // The flag is only stored.
    virtual void SetConversionFlag(bool flag) { m_bConversionFlag = flag; }
    virtual bool GetConversionFlag() const { return m_bConversionFlag; }

private:
    // Reserved: only ever released.
    std::unique_ptr<CDSFVPColorSpace> m_pHeldObject;
    void* m_pSampleBuffer = nullptr;
};
