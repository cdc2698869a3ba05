#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "baseclasses/seeking_pass_through.h"
#include "framework/base_filter_template.h"
#include "include/qzv7_test_renderer.h"
#include "renderer/file_handle.h"
#include "renderer/thumbnail.h"
#include "video/media_sample_converter.h"
#include "video/video_media_type.h"

class CTRndInputPin;

// The test renderer. Each group of methods below has a source file of its own.
//
// Lock order: m_csReceive, then m_csFilter. A thread that holds only m_csFilter must never take m_csReceive.
class CUxTRndFilter final : public CQZV7BaseFilterTml<CBaseFilter>,
                            public IFileSinkFilter,
                            public IAMFilterMiscFlags,
                            public ITestRenderer,
                            public ITestRendererThumbnail2 {
public:
    static constexpr WCHAR kName[] = L"QZV7 Test Renderer";

    // filter.cpp
    static CUnknown* CreateInstance(IUnknown* owner, HRESULT* result);
    ~CUxTRndFilter() override;

    DELEGATE_IUNKNOWN_TO_OWNER
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    STDMETHODIMP_(ULONG) GetMiscFlags() override { return AM_FILTER_MISC_FLAGS_IS_RENDERER; }

    int GetPinCount() override { return 1; }
    CBasePin* GetPin(int index) override;
    HRESULT GetSettingsSectionNames(std::vector<std::wstring>& names) override;

    // accepted_types.cpp: ITestRenderer
    STDMETHODIMP AddMediaType(const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP ClearMediaTypes() override;
    STDMETHODIMP GetMediaTypeCount(long* count) override;
    STDMETHODIMP GetConnectedMediaType(AM_MEDIA_TYPE* type) override;

    // dump_file.cpp: IFileSinkFilter
    STDMETHODIMP SetFileName(LPCOLESTR name, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP GetCurFile(LPOLESTR* name, AM_MEDIA_TYPE* type) override;

    // thumbnail_interface.cpp: ITestRendererThumbnail2
    STDMETHODIMP SetThumbnailParameters(REFERENCE_TIME captureTime, int width, int maxHeight, int extra) override;
    STDMETHODIMP GetThumbnailParameters(REFERENCE_TIME* captureTime, int* width, int* maxHeight, int* extra) override;
    STDMETHODIMP GetThumbnailInfo(REFERENCE_TIME* time, int* width, int* height, int* bitCount, DWORD* byteSize,
                                  int* stride) override;
    STDMETHODIMP GetThumbnail(BYTE* buffer, long bufferSize, long* copied) override;
    STDMETHODIMP SetSkipBrightnessCheck(BOOL skip) override;
    STDMETHODIMP GetSkipBrightnessCheck(BOOL* skip) override;
    STDMETHODIMP SetMinimumBrightness(unsigned brightness) override;
    STDMETHODIMP GetMinimumBrightness(unsigned* brightness) override;
    STDMETHODIMP SetThumbnailMode(int mode) override;
    STDMETHODIMP GetThumbnailMode(int* mode) override;

private:
    friend class CTRndInputPin;
    using Framework = CQZV7BaseFilterTml<CBaseFilter>;

    static constexpr int kModeDump = 0;
    static constexpr int kModeCapture = 1;

    // filter.cpp
    CUxTRndFilter(IUnknown* owner, HRESULT* result);
    HRESULT QueryPassThrough(REFIID riid, void** ppv);
    void ResetMediaTime();
    HRESULT NotifyCompletion(HRESULT result);

    // accepted_types.cpp, with the filter lock held
    bool IsAccepted(const AM_MEDIA_TYPE& type) const;

    // dump_file.cpp, with the filter lock held; CloseDumpFile takes it itself
    HRESULT OpenDumpFile();
    HRESULT OpenDumpFileForStreaming();
    HRESULT CloseDumpFile();
    HRESULT OnDumpWriteError();

    // Inline, because with small samples every level of calls around WriteFile shows in the throughput.
    HRESULT WriteDumpData(const void* data, long length) {
        if (!m_hDumpFile.IsOpen()) return S_FALSE;
        if (length < 0) return E_INVALIDARG;
        return m_hDumpFile.WriteAll(data, length) ? S_OK : OnDumpWriteError();
    }

    // thumbnail_capture.cpp, with the receive lock held
    bool IsCaptureDone() const { return m_nCapturedStream == m_nStream.load(); }
    HRESULT ProcessThumbnailSample(IMediaSample* sample);
    HRESULT BuildThumbnail(const CUXMediaType& type, const BYTE* data, long length);
    bool IsThumbnailTooDark() const;

    // thumbnail_interface.cpp, with the receive lock held
    void ArmThumbnail();
    void DisarmThumbnail();
    HRESULT ResetThumbnail();

    std::unique_ptr<CTRndInputPin> m_pInputPin;
    CCritSec m_csFilter;
    CCritSec m_csReceive;

    // Owned. Created on demand under the filter lock, and read without it.
    std::atomic<CRendererPosPassThru*> m_pPosition = nullptr;

    // Guarded by the filter lock.
    CFileHandle m_hDumpFile;
    HeapString m_pszDumpFileName;
    BOOL m_bWriteError = FALSE;        // the disk was full: Pause must not truncate what was written
    bool m_bDumpLossReported = false;  // since the file was last opened

    // The streaming thread reads these without the filter lock.
    std::atomic<int> m_nThumbnailMode = kModeDump;
    std::atomic<BOOL> m_bSkipBrightnessCheck = TRUE;
    std::atomic<unsigned> m_nMinBrightness = 128;
    std::atomic<unsigned> m_nStream = 0;  // the end of each flush begins a new one

    // Guarded by the receive lock.
    REFERENCE_TIME m_rtCaptureTime = 1000;
    int m_nThumbnailWidth = 160;
    int m_nThumbnailMaxHeight = 120;
    int m_nThumbnailParam4 = 24;  // only stored
    CTRndThumbnail m_Thumbnail;
    std::optional<unsigned> m_nCapturedStream;  // whose thumbnail has been announced; set only while armed

    // Lives and dies with the filter, which never calls it.
    CDSFVPColorSpacesConverterMSampleToVideo m_Converter{CDSFVPBaseColorSpacesConverter::kModeTwoSteps};

    bool m_bThumbnailArmed = false;           // guarded by the receive lock
    std::vector<CMediaType> m_AcceptedTypes;  // guarded by the filter lock
};
