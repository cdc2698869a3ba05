// The registered module behind the system's file source and AVI splitter, on clips that ffmpeg made.
#include <ranges>

#include "tests/support/renderer_rig.h"
#include "tests/support/temp_file.h"

namespace {

// In units of 100 nanoseconds, so a frame lasts 40 ms and the 20 frames of a clip 0.8 seconds.
constexpr REFERENCE_TIME kFrameDuration = 400'000;
constexpr int kFrames = 20;

// Builds a real filter graph for each test, from a clip through the AVI splitter to the renderer,
// runs it and waits for its events. Filters are appended from the source downwards, and the list
// keeps that order so that it can be walked backwards.
class Playback : public testing::Test {
protected:
    // A graph that has failed to run leaves some of its filters paused.
    ~Playback() override {
        for (const auto& each : filters | std::views::reverse) each->Stop();
        for (const auto& each : filters | std::views::reverse) graph->RemoveFilter(each.Get());
    }

    Event AwaitOutcome() {
        long code = 0;
        LONG_PTR result = 0, other = 0;
        // Events of other kinds are dropped on the way. Both of the awaited ones carry an HRESULT
        // as their first parameter.
        while (code != EC_COMPLETE && code != EC_ERRORABORT) {
            events->GetEvent(&code, &result, &other, INFINITE);  // may come back without an event
        }
        return {code, static_cast<HRESULT>(result)};
    }

    void Append(const ComPtr<IBaseFilter>& filter, const ComPtr<IBaseFilter>& upstream) {
        // Both filters must be in the graph before their pins can be connected. ConnectDirect puts
        // no converter in between, so the renderer gets the frames as the upstream filter delivers
        // them.
        REQUIRE(graph->AddFilter(filter.Get(), nullptr));
        filters.push_back(filter);
        REQUIRE(graph->ConnectDirect(FreePin(upstream.Get(), PINDIR_OUTPUT).Get(),
                                     FreePin(filter.Get(), PINDIR_INPUT).Get(), nullptr));
    }

    void OpenSplitter(const std::wstring& clip) {
        ComPtr<IBaseFilter> source;
        REQUIRE(graph->AddSourceFilter((L"clips\\" + clip + L".avi").c_str(), L"Source", &source));
        filters.push_back(source);
        Append(splitter, source);
    }

    void Open(const std::wstring& clip) {
        OpenSplitter(clip);
        Append(renderer, splitter);
    }

    // A capture ends the renderer's stream early, so a second renderer beside it tells when the clip is over.
    void OpenWithWitness(const std::wstring& clip) {
        OpenSplitter(clip);
        const auto tee = CREATE(IBaseFilter, CLSID_SmartTee);
        const auto teeInput = FreePin(tee.Get(), PINDIR_INPUT);
        Append(tee, splitter);
        Append(renderer, tee);
        // The tee now feeds two renderers, each from an output pin of its own.
        Append(CREATE(IBaseFilter, CLSID_TestRenderer), tee);

        // Wine's tee takes its copies from the splitter's allocator, which has only one buffer.
        ComPtr<IMemAllocator> allocator;
        REQUIRE(QUERY(IMemInputPin, teeInput)->GetAllocator(&allocator));
        ALLOCATOR_PROPERTIES wanted, granted;
        // Reading the properties first keeps the agreed size and alignment, and only the count
        // changes. This has to happen before the graph is paused, as a committed allocator refuses
        // new properties.
        REQUIRE(allocator->GetProperties(&wanted));
        wanted.cBuffers = 3;
        REQUIRE(allocator->SetProperties(&wanted, &granted));
    }

    Bytes DumpToTheEnd() {
        // Naming the file anew for each run makes a second call return that run's frames only.
        REQUIRE(QUERY(IFileSinkFilter, renderer)->SetFileName(dump.Path(), nullptr));
        REQUIRE(control->Run());
        EXPECT_EQ(AwaitOutcome(), kComplete);
        REQUIRE(control->Stop());
        return dump.Content().value();
    }

    // The graph manager would let frames through while the renderer is still paused.
    Thumbnail CaptureFrom(REFERENCE_TIME time) {
        REQUIRE(capture->SetThumbnailParameters(time, 160, 120, 24));
        // By default the graph manager holds this event back until its renderers have finished and
        // then sends a single one. Without that handling they arrive one by one and can be counted
        // below.
        REQUIRE(events->CancelDefaultHandling(EC_COMPLETE));
        // Downstream filters come first, so the renderers are already running when the splitter
        // starts to deliver.
        for (const auto& each : filters | std::views::reverse) {
            REQUIRE(each->Pause());
            REQUIRE(each->Run(0));
        }
        // Two from the capture. Wine's splitter ignores S_FALSE, so the third comes when it has offered every frame.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(AwaitOutcome(), kComplete);
        return ReadThumbnail(capture.Get()).value();
    }

    // Declared first and therefore destroyed last: the renderer can be created only while the
    // module is registered, and it is released before the registration goes.
    const RegisteredModule module;
    const TempFile dump;
    const ComPtr<IGraphBuilder> graph = CREATE(IGraphBuilder, CLSID_FilterGraph);
    const ComPtr<IMediaControl> control = QUERY(IMediaControl, graph);
    const ComPtr<IMediaEvent> events = QUERY(IMediaEvent, graph);
    std::vector<ComPtr<IBaseFilter>> filters;  // from the source downstream
    const ComPtr<IBaseFilter> splitter = CREATE(IBaseFilter, CLSID_AviSplitter);
    const ComPtr<IBaseFilter> renderer = CREATE(IBaseFilter, CLSID_TestRenderer);
    const ComPtr<ITestRendererThumbnail2> capture = QUERY(ITestRendererThumbnail2, renderer);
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
    // The middle is at 4,000,000, the start of frame 10, so exactly the second half of the raw
    // frames should follow.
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
    // The device opens without trouble, so Run succeeds and the failure arrives later as an event,
    // unlike the missing folder above, which fails Run itself.
    REQUIRE(control->Run());
    EXPECT_EQ(AwaitOutcome(), (Event{EC_ERRORABORT, HRESULT_FROM_WIN32(ERROR_DISK_FULL)}));
}

TEST_F(Playback, ReportsAPipeWhoseReaderHasLeft) {
    Open(L"pattern_yuy2");
    constexpr WCHAR kPipe[] = L"\\\\.\\pipe\\qzv7-dump";
    QUERY(IFileSinkFilter, renderer)->SetFileName(kPipe, nullptr);  // no such pipe yet, but the name is kept
    const HANDLE reader = CreateNamedPipeW(kPipe, PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    // Pausing opens the pipe, so it must come after the pipe is created and before the reader
    // closes it. Run then goes on with the open handle, and the first write finds no reader.
    REQUIRE(renderer->Pause());
    CloseHandle(reader);
    REQUIRE(control->Run());
    EXPECT_EQ(AwaitOutcome(), (Event{EC_ERRORABORT, HRESULT_FROM_WIN32(ERROR_NO_DATA)}));
}

TEST_F(Playback, CapturesTheRightFrameTheRightWayUpInTheRightColours) {
    OpenWithWitness(L"quadrants");
    // One unit before the start of frame 12, while frame 11 began at 4,400,000. The first frame
    // that starts at or after the requested time is taken.
    const Thumbnail image = CaptureFrom(12 * kFrameDuration - 1);
    EXPECT_EQ(image.time, 12 * kFrameDuration);
    ASSERT_EQ(std::pair(image.width, image.height), std::pair(160, 120));
    // The four points are the centres of the quadrants. Their colours all differ, so an image that
    // is flipped, mirrored or has two channels swapped fails at one of them.
    EXPECT_EQ(image.ColourAt(40, 30), (Bytes{0, 0, 255}));
    EXPECT_EQ(image.ColourAt(120, 30), (Bytes{0, 255, 0}));
    EXPECT_EQ(image.ColourAt(40, 90), (Bytes{255, 0, 0}));
    EXPECT_EQ(image.ColourAt(120, 90), (Bytes{120, 120, 120}));
}

TEST_F(Playback, SkipsTheBlackStartOfAClip) {
    OpenWithWitness(L"quadrants");
    // FALSE switches the brightness check on, and frames 0 to 7 are then passed over although the
    // capture starts at 0.
    capture->SetSkipBrightnessCheck(FALSE);
    capture->SetMinimumBrightness(16);
    const Thumbnail image = CaptureFrom(0);
    EXPECT_EQ(image.time, 8 * kFrameDuration);
    // This quadrant is 80 in frame 8 and 120 in frame 12, so the pixels confirm the frame that the
    // time names.
    EXPECT_EQ(image.ColourAt(120, 90), (Bytes{80, 80, 80}));
}

}  // namespace
