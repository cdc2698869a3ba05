/*
 * Checks the renderer's IMediaSeeking and IMediaPosition, which hand most questions to the
 * connected output pin. The current position is the exception: it comes from the last sample that
 * had a time, and from the peer when there is none. The fake upstream pin notes the calls it gets,
 * and its switches decide whether it can seek, counts in frames or converts formats. Most checks
 * therefore need Connect first.
 */
#include <functional>

#include "tests/support/renderer_rig.h"

namespace {

class Seeking : public RendererTest {
protected:
    LONGLONG Position() const {
        // An impossible position, which would show up if the call succeeded without writing one.
        LONGLONG current = -1;
        REQUIRE(seeking->GetCurrentPosition(&current));
        return current;
    }

    // The base class is constructed first, so its filter exists when these two members query it.
    const ComPtr<IMediaSeeking> seeking = QUERY(IMediaSeeking, filter);
    const ComPtr<IMediaPosition> position = QUERY(IMediaPosition, filter);
};

TEST_F(Seeking, PassesEachCallToTheSameMethodUpstream) {
    LONGLONG time = 0;
    EXPECT_HR(seeking->GetDuration(&time), E_NOTIMPL) << "unconnected";
    Connect();

// The fake pin answers with a status of its own and records the method's name. Together they prove
// that the call went to the method of the same name and that its result came back unchanged. The
// null arguments pass through too, since the renderer would otherwise have answered with an error.
#define EXPECT_PASSED_ON(object, method, ...)                      \
    EXPECT_HR(object->method(__VA_ARGS__), FakeOutputPin::kNoted); \
    EXPECT_STREQ(upstream.lastCall, #method)
    EXPECT_PASSED_ON(seeking, GetCapabilities, nullptr);
    EXPECT_PASSED_ON(seeking, CheckCapabilities, nullptr);
    EXPECT_PASSED_ON(seeking, IsFormatSupported, nullptr);
    EXPECT_PASSED_ON(seeking, QueryPreferredFormat, nullptr);
    EXPECT_PASSED_ON(seeking, IsUsingTimeFormat, nullptr);
    EXPECT_PASSED_ON(seeking, SetTimeFormat, nullptr);
    EXPECT_PASSED_ON(seeking, GetDuration, nullptr);
    EXPECT_PASSED_ON(seeking, SetPositions, nullptr, 0, nullptr, 0);
    EXPECT_PASSED_ON(seeking, GetAvailable, nullptr, nullptr);
    EXPECT_PASSED_ON(seeking, SetRate, 1);
    EXPECT_PASSED_ON(seeking, GetRate, nullptr);
    EXPECT_PASSED_ON(seeking, GetPreroll, nullptr);
    EXPECT_PASSED_ON(position, put_CurrentPosition, 1);
    EXPECT_PASSED_ON(position, get_StopTime, nullptr);
    EXPECT_PASSED_ON(position, put_StopTime, 1);
    EXPECT_PASSED_ON(position, get_PrerollTime, nullptr);
    EXPECT_PASSED_ON(position, put_PrerollTime, 1);
    EXPECT_PASSED_ON(position, get_Rate, nullptr);
    EXPECT_PASSED_ON(position, put_Rate, 1);
    EXPECT_PASSED_ON(position, CanSeekForward, nullptr);
    EXPECT_PASSED_ON(position, CanSeekBackward, nullptr);
    EXPECT_HR(seeking->GetStopPosition(&time), S_OK);
    EXPECT_EQ(time, FakeOutputPin::kStop);

    // A peer that cannot seek must look the same as no peer at all.
    upstream.canSeek = false;
    EXPECT_HR(seeking->GetDuration(&time), E_NOTIMPL);
}

TEST_F(Seeking, ReportsTheLastTimedSampleUntilTheStreamIsReset) {
    Connect();
    // Each of these has to make the renderer forget its last sample time. Taking new thumbnail
    // parameters counts as a reset as well.
    const std::function<void()> resets[] = {
        [&] { pin->EndFlush(); },
        [&] { pin->EndOfStream(); },
        [&] { filter->Stop(); },
        [&] { capture->SetThumbnailParameters(0, 1, 1, 0); },
    };
    for (const auto& reset : resets) {
        SCOPED_TRACE(&reset - resets);
        Start();
        EXPECT_EQ(Position(), FakeOutputPin::kPosition);
        // Times are in units of 100 ns, so 25,000,000 is the 2.5 seconds expected below. The
        // sample after it has no time and must not disturb the stored one.
        Send({}, 25'000'000);
        Send({}, std::nullopt);

        LONGLONG current = 0, stop = 0;
        REFTIME seconds = 0;
        EXPECT_HR(seeking->GetPositions(&current, &stop), S_OK);
        EXPECT_HR(position->get_CurrentPosition(&seconds), S_OK);
        EXPECT_EQ(std::tuple(Position(), current, stop, seconds),
                  std::tuple(25'000'000, 25'000'000, FakeOutputPin::kStop, 2.5));
        reset();
        EXPECT_EQ(Position(), FakeOutputPin::kPosition);
    }
}

TEST_F(Seeking, NeverReportsATimeWhereThePeerCountsFrames) {
    Connect();
    Send({}, 10 * FakeOutputPin::kFrameDuration);
    upstream.countsFrames = true;
    // The stored time spans ten frame durations, which the peer converts to frame 10.
    EXPECT_EQ(Position(), 10);
    upstream.canConvert = false;
    // Without a conversion the stored time would be mistaken for a frame number, so the peer's own
    // position is given instead.
    EXPECT_EQ(Position(), FakeOutputPin::kPosition);
    upstream.countsFrames = false;
    // The stored time was passed over but not lost: it counts again once the peer is back to time.
    EXPECT_EQ(Position(), 10 * FakeOutputPin::kFrameDuration);
}

TEST_F(Seeking, CanBeScriptedByName) {
    Connect();
    LPOLESTR name = const_cast<LPOLESTR>(L"Duration");
    DISPID id = 0;
    ASSERT_HR(position->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_NEUTRAL, &id), S_OK);
    // Reading a property takes no arguments, so the empty structure is enough.
    DISPPARAMS none = {};
    VARIANT result = {};
    ASSERT_HR(position->Invoke(id, IID_NULL, LOCALE_NEUTRAL, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_R8);
    EXPECT_EQ(result.dblVal, 9.0);
}

}  // namespace
