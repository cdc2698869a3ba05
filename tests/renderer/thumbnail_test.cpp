#include <climits>
#include <functional>
#include <thread>

#include "tests/support/renderer_rig.h"

namespace {

constexpr REFERENCE_TIME kLate = 400'000;

Bytes Frame(const VideoFormat& format, const Bytes& pixel = {1, 2, 3, 4}) {
    Bytes frame(4 * std::abs(format.width * format.height));
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = pixel[i % 4];
    return frame;
}

// A filter that is running in capture mode.
struct Capture : RendererRig {
    explicit Capture(const VideoFormat& format = {}, SIZE box = {160, 120}) {
        Connect(format);
        REQUIRE(capture->SetThumbnailParameters(1000, box.cx, box.cy, 24));
        Start();
    }

    std::optional<Thumbnail> Result() const { return ReadThumbnail(capture.Get()); }
};

TEST(Thumbnail, KeepsTheDisplayAspectInsideTheBox) {
    const struct {
        VideoFormat source;
        std::pair<int, int> expected;
        SIZE box = {160, 120};
    } cases[] = {
        {{640, 480}, {160, 120}},
        {{720, 576}, {150, 120}},
        {{480, 640}, {90, 120}},
        {{352, 288}, {146, 120}},
        {{1920, 1080}, {160, 90}},
        {{-16, 8, 2, 1}, {160, 80}},
        {{720, 576, 16, 9}, {160, 90}},
        {{720, 576, 4, 3}, {160, 120}},
        {{720, 576, 5, 4}, {150, 120}},
        {{640, 480, 1, 1}, {120, 120}},
        {{720, 480, 16, 9, FORMAT_MPEG2Video}, {160, 90}},
        {{352, 240, 0, 0, FORMAT_MPEGVideo}, {160, 109}},
        {{48, 64}, {90, 120}, {INT_MAX, 120}},
        {{64, 48}, {160, 120}, {160, INT_MAX}},
        // Extended precision would truncate these two differently.
        {{176, 132}, {160, 119}},
        {{116, 87}, {160, 120}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &each - cases);
        const Capture rig(each.source, each.box);
        const GuardedBuffer frame(Frame(each.source));
        ASSERT_HR(rig.Send(frame, kLate), S_FALSE);

        const Thumbnail image = rig.Result().value();
        EXPECT_EQ(std::pair(image.width, image.height), each.expected);
        EXPECT_EQ(std::tuple(image.time, image.bitCount, image.stride), std::tuple(kLate, 32, 4 * image.width));
        EXPECT_TRUE(image.pixels == Frame({image.width, image.height}));
    }
}

TEST(Thumbnail, IsBottomUpWhicheverWayTheSourceIs) {
    for (const LONG height : {5, -5, 4, -4}) {
        const LONG count = std::abs(height);
        Bytes rows = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
        rows.resize(4 * count);
        const Capture rig({1, height, 1, static_cast<DWORD>(count)}, {1, count});
        ASSERT_HR(rig.Send(rows, kLate), S_FALSE);
        EXPECT_EQ(rig.Result()->pixels, height > 0 ? rows : Bytes(rows.rbegin(), rows.rend())) << height;
    }
}

TEST(Thumbnail, IsTheFirstFrameFromTheCaptureTimeOnAndEndsTheStream) {
    const Capture rig;
    const Bytes frame = Frame({});
    EXPECT_HR(rig.Send(frame, 999), S_OK);
    EXPECT_FALSE(rig.Result());
    EXPECT_HR(rig.Send(frame, 1000), S_FALSE);
    EXPECT_EQ(rig.Result()->time, 1000);
    EXPECT_EQ(rig.TakeEvents(), (Events{kComplete, kComplete}));

    rig.pin->EndFlush();
    EXPECT_HR(rig.Send(frame, LLONG_MIN), S_FALSE);
    EXPECT_EQ(rig.Result()->time, 1000) << "the capture time stands in for a missing one";
}

TEST(Thumbnail, StandsUntilAFlushARunOrNewParameters) {
    Capture rig;
    const Bytes frame = Frame({}), otherFrame = Frame({}, {5, 6, 7, 8});
    const auto flush = [&] {
        rig.pin->BeginFlush();
        rig.pin->EndFlush();
    };
    const auto askAgain = [&] {
        rig.capture->SetThumbnailParameters(1000, 160, 120, 0);
        rig.filter->Run(0);
    };
    const std::function<void()> beginnings[] = {[] {}, flush, [&] { rig.filter->Run(0); }, askAgain};
    REFERENCE_TIME time = kLate;
    for (const auto& begin : beginnings) {
        SCOPED_TRACE(&begin - beginnings);
        begin();
        EXPECT_HR(rig.Send(frame, 999), S_OK);
        EXPECT_HR(rig.Send(frame, ++time), S_FALSE);
        EXPECT_EQ(rig.TakeEvents().at(0), kComplete);

        EXPECT_HR(rig.Send(otherFrame, 2 * kLate), S_FALSE);
        EXPECT_HR(rig.Send(otherFrame, 999), S_FALSE);
        rig.capture->SetThumbnailMode(0);
        EXPECT_HR(rig.Send(otherFrame, 2 * kLate), S_OK) << "dump mode";
        rig.capture->SetThumbnailMode(1);
        EXPECT_HR(rig.Send({}, std::nullopt), S_FALSE) << "not even looked at";
        EXPECT_EQ(rig.TakeEvents(), Events{});
        EXPECT_EQ(rig.Result()->time, time);
        EXPECT_EQ(rig.Result()->ColourAt(0, 0), (Bytes{1, 2, 3}));
    }
    rig.filter->Pause();
    EXPECT_HR(rig.Send(otherFrame, kLate), S_OK) << "disarmed";
}

TEST(Thumbnail, AFlushThatOvertakesACaptureStillBeginsANewStream) {
    const Capture rig;
    const Bytes frame = Frame({});
    FakeSample overtaken(frame, kLate);
    overtaken.onGetPointer = [&] {
        std::jthread flusher([&] {
            rig.pin->BeginFlush();
            rig.pin->EndFlush();
        });
    };
    EXPECT_HR(rig.input->Receive(&overtaken), S_FALSE);
    EXPECT_HR(rig.Send(frame, 2 * kLate), S_FALSE);
    EXPECT_EQ(rig.Result()->time, 2 * kLate);
}

TEST(Thumbnail, IsArmedOnlyByRunningAPausedFilterInModeOne) {
    Capture rig;
    const Bytes frame = Frame({});
    const auto isArmed = [&] { return rig.Send(frame, kLate) == S_FALSE; };
    rig.capture->SetThumbnailMode(5);
    EXPECT_TRUE(isArmed()) << "the mode alone does not disarm";
    rig.Start();
    EXPECT_FALSE(isArmed()) << "mode 5";

    rig.capture->SetThumbnailMode(1);
    rig.Start();
    rig.filter->Pause();
    EXPECT_FALSE(isArmed()) << "paused";
    rig.filter->Stop();
    EXPECT_TRUE(rig.Result()) << "a thumbnail outlasts Stop";
    rig.filter->Run(0);
    EXPECT_FALSE(rig.Result()) << "but not the next start";
    EXPECT_FALSE(isArmed()) << "run straight from stopped";

    rig.Start();
    EXPECT_TRUE(isArmed());
    rig.capture->SetThumbnailParameters(0, 8, 8, 0);
    EXPECT_FALSE(rig.Result());
    EXPECT_FALSE(isArmed()) << "new parameters";
}

TEST(Thumbnail, PassesOverFramesBelowTheMinimumMeanLuma) {
    const struct {
        Bytes pixel;
        unsigned luma;
    } cases[] = {{{128, 128, 128, 0}, 128}, {{0, 0, 255, 255}, 76}, {{0, 255, 0, 255}, 149}, {{255, 0, 0, 255}, 29}};
    const Capture rig({8, 6});
    rig.capture->SetSkipBrightnessCheck(FALSE);
    for (const auto& [pixel, luma] : cases) {
        rig.filter->Run(0);
        rig.capture->SetMinimumBrightness(luma + 1);
        EXPECT_HR(rig.Send(Frame({8, 6}, pixel), kLate + luma), S_OK) << luma;
        EXPECT_EQ(rig.Result()->time, kLate + luma) << "the dark frame can be read meanwhile";
        rig.capture->SetMinimumBrightness(luma);
        EXPECT_HR(rig.Send(Frame({8, 6}, pixel), kLate), S_FALSE) << luma;
    }
}

TEST(Thumbnail, OtherVideoFormatsGiveATimeAndNoImage) {
    for (const GUID& subtype : {MEDIASUBTYPE_RGB24, MEDIASUBTYPE_YV12, MEDIASUBTYPE_YUY2}) {
        const Capture rig({.width = INT_MAX, .height = 0, .subtype = subtype}, {0, INT_MIN});
        rig.capture->SetSkipBrightnessCheck(FALSE);
        EXPECT_HR(rig.Send(Bytes(4), kLate), S_FALSE);
        const Thumbnail image = rig.Result().value();
        EXPECT_EQ(std::tuple(image.time, image.width, image.height, image.bitCount, image.stride, image.pixels),
                  std::tuple(kLate, 0, 0, 0, 0, Bytes{}));
    }
}

TEST(Thumbnail, AFailedCaptureReportsItsErrorFirstAndLeavesNothing) {
    constexpr size_t kWhole = 8 * 6 * 4;
    const struct {
        const char* what;
        VideoFormat source = {8, 6};
        SIZE box = {160, 120};
        size_t payload = kWhole;
        std::optional<REFERENCE_TIME> start = kLate;
        HRESULT expected = E_INVALIDARG;
    } cases[] = {
        {.what = "no time", .start = std::nullopt, .expected = VFW_E_SAMPLE_TIME_NOT_SET},
        {.what = "audio", .source = {.majorType = MEDIATYPE_Audio}, .expected = VFW_E_INVALIDMEDIATYPE},
        {.what = "UYVY", .source = {.subtype = MEDIASUBTYPE_UYVY}, .expected = VFW_E_INVALIDMEDIATYPE},
        {.what = "one byte short", .payload = kWhole - 1},
        {.what = "tiny payload", .source = {.subtype = MEDIASUBTYPE_YUY2}, .payload = 3},
        {"no block", {.width = 8, .height = 6, .blockSize = 0}},
        {"short block", {.width = 8, .height = 6, .blockSize = sizeof(VIDEOINFOHEADER) - 1}},
        {"top-down without aspect", {8, -6}},
        {"negative aspect", {8, 6, 0x80000000, 1}},
        {"no width", {0, 6, 4, 3}},
        {"no height", {8, 0}},
        {"stride wraps to 32", {0x40000008, 6}},
        {"size wraps to 0", {65536, 65536}},
        {"most negative size", {INT_MIN, INT_MIN, 4, 3}},
        {"flattened to nothing", {8, 6, INT_MAX, 1}},
        {"narrowed to nothing", {8, 6, 1, INT_MAX}},
        {"box without width", {8, 6}, {0, 120}},
        {"box without height", {8, 6}, {160, 0}},
        {"negative box", {8, 6}, {-160, -120}},
        {"box beyond 2 GiB", {8, 6}, {32768, 32768}},
        {"largest box", {8, 6}, {INT_MAX, INT_MAX}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const Capture rig(each.source, each.box);
        EXPECT_HR(rig.Send(GuardedBuffer(Bytes(each.payload)), each.start), each.expected);
        EXPECT_EQ(rig.TakeEvents(), (Events{{EC_ERRORABORT, each.expected}, kComplete}));
        EXPECT_FALSE(rig.Result());
    }
}

TEST(Thumbnail, IsCopiedOutOnlyIntoABufferThatHoldsIt) {
    const Capture rig;
    Bytes buffer(76800, 9);
    EXPECT_HR(rig.capture->GetThumbnail(nullptr, 0, nullptr), E_ACCESSDENIED);
    rig.Send(Frame({}), kLate);
    EXPECT_HR(rig.capture->GetThumbnailInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_HR(rig.capture->GetThumbnail(nullptr, 76800, nullptr), E_POINTER);
    EXPECT_HR(rig.capture->GetThumbnail(buffer.data(), 76799, nullptr), E_OUTOFMEMORY);
    EXPECT_HR(rig.capture->GetThumbnail(buffer.data(), -1, nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(buffer[0], 9);
    EXPECT_HR(rig.capture->GetThumbnail(buffer.data(), 76800, nullptr), S_OK);
    EXPECT_EQ(buffer.back(), 4);
}

using ThumbnailSettings = RendererTest;

TEST_F(ThumbnailSettings, ReadBackFromTheirDefaultsOn) {
    const auto settings = [&] {
        std::tuple<REFERENCE_TIME, int, int, int, BOOL, unsigned, int> all;
        auto& [time, width, height, extra, skip, brightness, mode] = all;
        REQUIRE(capture->GetThumbnailParameters(&time, &width, &height, &extra));
        REQUIRE(capture->GetSkipBrightnessCheck(&skip));
        REQUIRE(capture->GetMinimumBrightness(&brightness));
        REQUIRE(capture->GetThumbnailMode(&mode));
        return all;
    };
    EXPECT_EQ(settings(), std::tuple(1000, 160, 120, 24, TRUE, 128u, 0));
    capture->SetThumbnailParameters(-1LL << 40, 0, -2, 7);
    capture->SetSkipBrightnessCheck(42);
    for (const auto& [given, kept] : {std::pair{15u, 16u}, {17u, 17u}, {241u, 240u}, {UINT_MAX, 240u}}) {
        capture->SetMinimumBrightness(given);
        EXPECT_EQ(settings(), std::tuple(-1LL << 40, 0, -2, 7, 42, kept, 1));
    }

    EXPECT_HR(capture->GetThumbnailParameters(nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_HR(capture->GetSkipBrightnessCheck(nullptr), E_POINTER);
    EXPECT_HR(capture->GetMinimumBrightness(nullptr), E_POINTER);
    EXPECT_HR(capture->GetThumbnailMode(nullptr), E_POINTER);
}

}  // namespace
