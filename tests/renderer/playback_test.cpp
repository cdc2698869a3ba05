// The registered module behind the system's file source and AVI splitter, on clips that ffmpeg made.
#include <future>

#include "tests/support/renderer_rig.h"
#include "tests/support/temp_file.h"

namespace {

constexpr REFERENCE_TIME kFrameDuration = 400'000;
constexpr int kFrames = 20;

// Takes the graph's place as the renderer's event sink, and reads the thumbnail at the very moment of the first event.
// Later would be too late: Wine's splitter ignores S_FALSE, and each further frame replaces the thumbnail.
class FirstEventWatcher final : public Fake<IFilterGraph, IMediaEventSink> {
public:
    explicit FirstEventWatcher(ITestRendererThumbnail* capture) : m_capture(capture) {}

    std::pair<long, std::optional<Thumbnail>> Wait() { return m_first.get_future().get(); }

    STDMETHODIMP Notify(long code, LONG_PTR, LONG_PTR) override {
        if (!m_hasSeenOne.exchange(true)) m_first.set_value({code, ReadThumbnail(m_capture)});
        return S_OK;
    }

    STDMETHODIMP AddFilter(IBaseFilter*, LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveFilter(IBaseFilter*) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFilters(IEnumFilters**) override { return E_NOTIMPL; }
    STDMETHODIMP FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
    STDMETHODIMP ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP Reconnect(IPin*) override { return E_NOTIMPL; }
    STDMETHODIMP Disconnect(IPin*) override { return E_NOTIMPL; }
    STDMETHODIMP SetDefaultSyncSource() override { return E_NOTIMPL; }

private:
    void* Find(REFIID riid) override {
        return riid == IID_IMediaEventSink ? static_cast<IMediaEventSink*>(this) : Fake::Find(riid);
    }

    ITestRendererThumbnail* const m_capture;
    std::atomic<bool> m_hasSeenOne = false;
    std::promise<std::pair<long, std::optional<Thumbnail>>> m_first;
};

class Playback : public testing::Test {
protected:
    // A graph that has failed to run leaves some of its filters paused.
    ~Playback() override {
        for (const auto& each : {renderer, splitter, source}) each->Stop();
        for (const auto& each : {renderer, splitter, source}) graph->RemoveFilter(each.Get());
    }

    Event AwaitOutcome() {
        long code = 0;
        LONG_PTR result = 0, other = 0;
        while (code != EC_COMPLETE && code != EC_ERRORABORT) {
            events->GetEvent(&code, &result, &other, INFINITE);  // may come back without an event
        }
        return {code, static_cast<HRESULT>(result)};
    }

    void Open(const std::wstring& clip) {
        REQUIRE(graph->AddSourceFilter((L"clips\\" + clip + L".avi").c_str(), L"Source", &source));
        REQUIRE(graph->AddFilter(splitter.Get(), L"Splitter"));
        REQUIRE(graph->AddFilter(renderer.Get(), L"Renderer"));
        for (const auto& [from, to] : {std::pair{source, splitter}, {splitter, renderer}}) {
            REQUIRE(graph->ConnectDirect(FirstPin(from.Get(), PINDIR_OUTPUT).Get(),
                                         FirstPin(to.Get(), PINDIR_INPUT).Get(), nullptr));
        }
    }

    Bytes DumpToTheEnd() {
        REQUIRE(QUERY(IFileSinkFilter, renderer)->SetFileName(dump.Path(), nullptr));
        REQUIRE(control->Run());
        EXPECT_EQ(AwaitOutcome(), kComplete);
        REQUIRE(control->Stop());
        return dump.Content().value();
    }

    // The graph manager would let frames through while the renderer is still paused.
    Thumbnail CaptureFrom(REFERENCE_TIME time) {
        REQUIRE(capture->SetThumbnailParameters(time, 160, 120, 24));
        REQUIRE(renderer->JoinFilterGraph(&watcher, nullptr));
        for (const auto& each : {renderer, splitter, source}) {
            REQUIRE(each->Pause());
            REQUIRE(each->Run(0));
        }
        const auto [code, thumbnail] = watcher.Wait();
        EXPECT_EQ(code, EC_COMPLETE);
        return thumbnail.value();
    }

    const RegisteredModule module;
    const TempFile dump;
    const ComPtr<IGraphBuilder> graph = CREATE(IGraphBuilder, CLSID_FilterGraph);
    const ComPtr<IMediaControl> control = QUERY(IMediaControl, graph);
    const ComPtr<IMediaEvent> events = QUERY(IMediaEvent, graph);
    ComPtr<IBaseFilter> source;
    const ComPtr<IBaseFilter> splitter = CREATE(IBaseFilter, CLSID_AviSplitter);
    const ComPtr<IBaseFilter> renderer = CREATE(IBaseFilter, CLSID_TestRenderer);
    const ComPtr<ITestRendererThumbnail2> capture = QUERY(ITestRendererThumbnail2, renderer);
    FirstEventWatcher watcher{capture.Get()};
};

TEST_F(Playback, DumpsYuy2ByteForByte) {
    Open(L"pattern_yuy2");
    EXPECT_TRUE(DumpToTheEnd() == ReadWholeFile(L"clips\\pattern_yuy2.raw"));
}

TEST_F(Playback, SeeksThroughTheGraphAndDumpsRgb32FromThere) {
    Open(L"pattern_rgb32");
    const Bytes frames = ReadWholeFile(L"clips\\pattern_rgb32.raw").value();
    EXPECT_TRUE(DumpToTheEnd() == frames);

    const auto seeking = QUERY(IMediaSeeking, graph);
    LONGLONG duration = 0;
    EXPECT_HR(seeking->GetDuration(&duration), S_OK);
    EXPECT_EQ(duration, kFrames * kFrameDuration);
    LONGLONG middle = duration / 2;
    ASSERT_HR(seeking->SetPositions(&middle, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
    const Bytes secondHalf = DumpToTheEnd();
    EXPECT_TRUE(secondHalf == Bytes(frames.begin() + frames.size() / 2, frames.end())) << secondHalf.size() << " bytes";
}

TEST_F(Playback, DoesNotRunWithoutItsDumpFile) {
    Open(L"pattern_yuy2");
    QUERY(IFileSinkFilter, renderer)->SetFileName(L"C:\\no such folder\\dump.bin", nullptr);
    EXPECT_HR(control->Run(), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
}

TEST_F(Playback, ReportsAFullDevice) {
    Open(L"pattern_yuy2");
    REQUIRE(QUERY(IFileSinkFilter, renderer)->SetFileName(L"Z:\\dev\\full", nullptr));
    REQUIRE(control->Run());
    EXPECT_EQ(AwaitOutcome(), (Event{EC_ERRORABORT, HRESULT_FROM_WIN32(ERROR_DISK_FULL)}));
}

TEST_F(Playback, ReportsAPipeWhoseReaderHasLeft) {
    Open(L"pattern_yuy2");
    constexpr WCHAR kPipe[] = L"\\\\.\\pipe\\qzv7-dump";
    QUERY(IFileSinkFilter, renderer)->SetFileName(kPipe, nullptr);  // no such pipe yet, but the name is kept
    const HANDLE reader = CreateNamedPipeW(kPipe, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    REQUIRE(renderer->Pause());
    CloseHandle(reader);
    REQUIRE(control->Run());
    EXPECT_EQ(AwaitOutcome(), (Event{EC_ERRORABORT, HRESULT_FROM_WIN32(ERROR_NO_DATA)}));
}

TEST_F(Playback, CapturesTheRightFrameTheRightWayUpInTheRightColours) {
    Open(L"quadrants");
    const Thumbnail image = CaptureFrom(12 * kFrameDuration - 1);
    EXPECT_EQ(image.time, 12 * kFrameDuration);
    ASSERT_EQ(std::pair(image.width, image.height), std::pair(160, 120));
    EXPECT_EQ(image.ColourAt(40, 30), (Bytes{0, 0, 255}));
    EXPECT_EQ(image.ColourAt(120, 30), (Bytes{0, 255, 0}));
    EXPECT_EQ(image.ColourAt(40, 90), (Bytes{255, 0, 0}));
    EXPECT_EQ(image.ColourAt(120, 90), (Bytes{120, 120, 120}));
}

TEST_F(Playback, SkipsTheBlackStartOfAClip) {
    Open(L"quadrants");
    capture->SetSkipBrightnessCheck(FALSE);
    capture->SetMinimumBrightness(16);
    const Thumbnail image = CaptureFrom(0);
    EXPECT_EQ(image.time, 8 * kFrameDuration);
    EXPECT_EQ(image.ColourAt(120, 90), (Bytes{80, 80, 80}));
}

}  // namespace
