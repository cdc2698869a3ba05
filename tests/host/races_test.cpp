// A deadlock here is ended by CTest's time limit.
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <numeric>
#include <thread>

#include "tests/support/renderer_rig.h"
#include "tests/support/temp_file.h"

namespace {

using Task = std::function<void(int round)>;

// Runs each task so many times on its own thread. They start every round together: the locks are not fair, and a task
// that ran freely could keep another waiting for minutes.
void Race(int rounds, const std::vector<Task>& tasks) {
    std::mutex mutex;
    std::condition_variable roundBegun;
    size_t arrivals = 0;
    const auto awaitTheOthers = [&](int round) {  // by hand, since MinGW's std::barrier hangs
        const size_t everyone = (round + 1) * tasks.size();
        std::unique_lock lock(mutex);
        if (++arrivals == everyone) roundBegun.notify_all();
        roundBegun.wait(lock, [&] { return arrivals >= everyone; });
    };

    std::vector<std::jthread> threads;
    for (const Task& task : tasks) {
        threads.emplace_back([&] {
            for (int round = 0; round < rounds; ++round) {
                awaitTheOthers(round);
                task(round);
            }
        });
    }
}

using Races = RendererTest;

TEST_F(Races, CallsThatCouldDisturbADeliveryWaitForIt) {
    constexpr int kDump = 0, kCapture = 1;
    const TempFile dump;
    const Bytes frame(8 * 6 * 4);
    Connect({8, 6});
    const struct {
        const char* what;
        int mode;
        std::function<void()> call;
    } cases[] = {
        {"SetFileName", kDump, [&] { sink->SetFileName(dump.Path(), nullptr); }},
        {"Pause", kCapture, [&] { filter->Pause(); }},
        {"Run", kCapture, [&] { filter->Run(0); }},
        {"Stop", kCapture, [&] { filter->Stop(); }},
        {"EndOfStream", kCapture, [&] { pin->EndOfStream(); }},
        {"GetThumbnail", kCapture, [&] { capture->GetThumbnail(nullptr, 0, nullptr); }},
        {"GetThumbnailInfo", kCapture, [&] { ReadThumbnail(capture.Get()); }},
        {"SetThumbnailParameters", kCapture, [&] { capture->SetThumbnailParameters(0, 8, 6, 0); }},
    };
    sink->SetFileName(dump.Path(), nullptr);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        capture->SetThumbnailMode(each.mode);
        Start();

        std::promise<void> begun;
        std::future<void> finished;
        FakeSample sample(frame, 400'000);
        sample.onGetPointer = [&] {
            finished = std::async(std::launch::async, [&] {
                begun.set_value();
                each.call();
            });
            begun.get_future().wait();
            EXPECT_EQ(finished.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
        };
        EXPECT_HR(input->Receive(&sample), each.mode == kDump ? S_OK : S_FALSE);
        finished.get();
    }
    filter->Stop();
}

TEST_F(Races, PauseAndRunNeitherLoseNorRepeatASample) {
    const TempFile dump;
    Connect();
    sink->SetFileName(dump.Path(), nullptr);
    Start();

    int sent = 0;
    const Task stream = [&](int number) {
        EXPECT_HR(Send({reinterpret_cast<const BYTE*>(&number), sizeof(number)}), S_OK);
        sent = number + 1;
    };
    Race(3000, {stream, [&](int) { EXPECT_HR(filter->Pause(), S_OK); }, [&](int) { EXPECT_HR(filter->Run(0), S_OK); }});
    filter->Stop();

    std::vector<int> numbers(sent);
    std::iota(numbers.begin(), numbers.end(), 0);
    const auto* bytes = reinterpret_cast<const BYTE*>(numbers.data());
    EXPECT_TRUE(dump.Content() == Bytes(bytes, bytes + sizeof(int) * sent));
}

TEST_F(Races, EverythingAtOnceNeitherHangsNorTearsAThumbnail) {
    const TempFile dump;
    const LPCWSTR names[] = {dump.Path(), L"Z:\\dev\\full", L""};
    const TestMediaType type;
    Connect({16, 12});
    std::atomic<int> thumbnailsSeen = 0;

    // Each frame is of one level, so a thumbnail with two was read while it was being written.
    const Task stream = [&](int round) {
        Send(Bytes(16 * 12 * 4, round), round);
        if (round % 16 == 0) pin->EndOfStream();
    };
    const Task readThumbnail = [&](int) {
        Bytes image(64 * 48 * 4);
        long size = 0;
        if (capture->GetThumbnail(image.data(), image.size(), &size) != S_OK) return;
        EXPECT_EQ(std::count(image.begin(), image.begin() + size, image[0]), size);
        ++thumbnailsSeen;
    };
    // Captures a frame of its own each time round, so that there are thumbnails to read whatever the scheduling.
    const Task changeState = [&](int round) {
        if (round % 8 == 0) filter->Stop();
        capture->SetThumbnailParameters(0, round % 2 ? 64 : 32, 48, 0);
        filter->Pause();
        filter->Run(0);
        stream(round);
        readThumbnail(round);
    };
    const Task flush = [&](int) {
        pin->BeginFlush();
        pin->EndFlush();
    };
    const Task rename = [&](int round) { sink->SetFileName(names[round % std::size(names)], nullptr); };
    const Task switchMode = [&](int round) {
        capture->SetThumbnailMode(round % 3);
        capture->SetSkipBrightnessCheck(round % 2);
    };
    const Task editTypes = [&](int round) {
        round % 4 ? types->AddMediaType(&type) : types->ClearMediaTypes();
        EXPECT_HR(pin->QueryAccept(&type), S_OK);
    };
    const Task seek = [&](int) {
        LONGLONG position = 0;
        EXPECT_HR(QUERY(IMediaSeeking, filter)->GetCurrentPosition(&position), S_OK);
    };
    const Task takeEvents = [&](int) {
        constexpr Event kDiskFull = {EC_ERRORABORT, HRESULT_FROM_WIN32(ERROR_DISK_FULL)};
        for (const Event event : TakeEvents()) EXPECT_TRUE(event == kComplete || event == kDiskFull) << event;
    };

    capture->SetThumbnailParameters(0, 64, 48, 0);
    Race(3000, {stream, readThumbnail, changeState, flush, rename, switchMode, editTypes, seek, takeEvents});
    EXPECT_GT(thumbnailsSeen, 0);
    filter->Stop();
}

}  // namespace
