/*
 * Tests how the renderer writes the payloads it receives to a file, from the naming of the file to
 * the events sent when a write fails. The fixture connects the pin, names a temporary file and
 * routes the module's WriteFile calls through ScriptedWrite. A test queues outcomes there to get
 * short or failed writes, sends samples, and then compares the file, the filter's state and the
 * events. With an empty queue the writes are real ones.
 */
#include <deque>

#include "tests/support/import_hook.h"
#include "tests/support/renderer_rig.h"
#include "tests/support/temp_file.h"

namespace {

constexpr WCHAR kMissingFolder[] = L"C:\\no such folder\\dump.bin";
constexpr HRESULT kPathNotFound = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
constexpr HRESULT kDiskFull = HRESULT_FROM_WIN32(ERROR_DISK_FULL);

// What the next calls of WriteFile do: write at most so many bytes, or fail.
struct WriteOutcome {
    // A limit of 0 makes a call that succeeds but writes nothing. It plays no part when an error
    // is set.
    DWORD limit = 0;
    std::optional<DWORD> error = std::nullopt;
};
// Global because ScriptedWrite has the plain signature of WriteFile and cannot be given a fixture.
std::deque<WriteOutcome> g_writeOutcomes;

BOOL WINAPI ScriptedWrite(HANDLE file, const void* data, DWORD size, DWORD* written, OVERLAPPED* overlapped) {
    if (g_writeOutcomes.empty()) return WriteFile(file, data, size, written, overlapped);
    const WriteOutcome outcome = g_writeOutcomes.front();
    g_writeOutcomes.pop_front();
    // The hook sits on the module's import, so this call reaches the system and does not come back
    // here.
    if (!outcome.error) return WriteFile(file, data, std::min(size, outcome.limit), written, overlapped);
    SetLastError(*outcome.error);
    return FALSE;
}

class Dump : public RendererTest {
protected:
    Dump() {
        Connect();
        REQUIRE(sink->SetFileName(file.Path(), nullptr));
    }
    // Runs before the members are destroyed, so the filter has stopped by the time the hook and
    // the temporary files go.
    ~Dump() override { filter->Stop(); }

    // The qualified name is needed, as a bare Send would call itself.
    HRESULT Send(const Bytes& payload) const { return RendererRig::Send(payload); }

    std::wstring CurrentName() const {
        LPOLESTR name = nullptr;
        REQUIRE(sink->GetCurFile(&name, nullptr));
        return TakeTaskString(name);
    }

    const TempFile file;
    const TempFile otherFile;
    const ImportHook writes{module.handle, "WriteFile", ScriptedWrite};
};

TEST_F(Dump, HoldsEveryPayloadFromPauseToStopAndStartsAfreshEachTime) {
    EXPECT_EQ(file.Content(), Bytes{}) << "naming the file creates it";
    // A stopped filter takes the sample and drops it, so the 9 never shows up in the file.
    EXPECT_HR(Send({9}), S_OK);
    filter->Pause();
    Send({1, 2});
    // Going from paused to running carries on with the same file, as do the second start and the
    // flush below.
    filter->Run(0);
    Send({});
    Send({3});
    Start();
    pin->BeginFlush();
    Send({4});
    pin->EndFlush();
    EXPECT_EQ(file.Content(), (Bytes{1, 2, 3, 4})) << "readable while it is open";
    filter->Stop();
    EXPECT_HR(Send({9}), S_OK);
    EXPECT_EQ(file.Content(), (Bytes{1, 2, 3, 4}));

    // The first start after a stop empties the file, which leaves only the 5.
    filter->Run(0);
    Send({5});
    EXPECT_EQ(file.Content(), Bytes{5});
}

TEST_F(Dump, StaysEmptyInTheOtherModes) {
    for (const int mode : {1, 2, -1}) {
        capture->SetThumbnailMode(mode);
        Start();
        EXPECT_HR(Send({1, 2, 3, 4}), S_OK);
    }
    // Mode 0 takes effect while the filter runs, with no restart, so the very next payload is
    // dumped.
    capture->SetThumbnailMode(0);
    Send({7});
    EXPECT_EQ(file.Content(), Bytes{7});
}

TEST_F(Dump, ANewNameEndsTheDumpButAnEmptyOneDoesNot) {
    Start();
    Send({1});
    EXPECT_HR(sink->SetFileName(otherFile.Path(), nullptr), S_OK);
    // The old file is closed and the new one waits for the next Pause or Run, so this payload is
    // accepted but lands in neither.
    EXPECT_HR(Send({2}), S_OK);
    EXPECT_EQ(file.Content(), Bytes{1});
    EXPECT_EQ(otherFile.Content(), std::nullopt);

    filter->Pause();
    // An empty name leaves the open file alone, and the 3 still goes there. It counts from the
    // next start, which then succeeds without a file and drops the 4.
    EXPECT_HR(sink->SetFileName(L"", nullptr), S_FALSE);
    EXPECT_EQ(CurrentName(), L"(null)");
    Send({3});
    filter->Stop();
    EXPECT_HR(filter->Run(0), S_OK);
    EXPECT_HR(Send({4}), S_OK);
    EXPECT_EQ(otherFile.Content(), Bytes{3});
}

TEST_F(Dump, RefusesANameThatIsTooLongAndKeepsTheOldOne) {
    EXPECT_HR(sink->SetFileName(nullptr, nullptr), E_POINTER);
    EXPECT_HR(sink->SetFileName(std::wstring(261, L'x').c_str(), nullptr),
              HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(CurrentName(), file.Path());

    // The longest name that is kept has 260 characters. It lies in a missing folder, so no file
    // comes of it, and only the stored name matters here.
    std::wstring longest = kMissingFolder;
    longest.resize(260, L'x');
    sink->SetFileName(longest.c_str(), nullptr);
    LPOLESTR name = nullptr;
    TestMediaType type;
    EXPECT_HR(sink->GetCurFile(&name, &type), S_OK);
    EXPECT_EQ(TakeTaskString(name), longest);
    EXPECT_TRUE(type.majortype == GUID_NULL && !type.pbFormat && type.cbFormat == 0);
    EXPECT_HR(sink->GetCurFile(nullptr, nullptr), E_POINTER);
}

TEST_F(Dump, AFileThatCannotBeCreatedKeepsTheFilterInItsState) {
    // The name is kept although creating the file failed, so each later start in mode 0 tries it
    // again and fails alike.
    EXPECT_HR(sink->SetFileName(kMissingFolder, nullptr), kPathNotFound);
    EXPECT_EQ(CurrentName(), kMissingFolder);
    EXPECT_HR(filter->Pause(), kPathNotFound);
    EXPECT_HR(filter->Run(0), kPathNotFound);
    EXPECT_EQ(State(), State_Stopped);

    capture->SetThumbnailMode(1);
    EXPECT_HR(filter->Pause(), S_OK) << "a capture needs no file";
    capture->SetThumbnailMode(0);
    // The failed Run leaves the filter paused, where it was, and does not stop it.
    EXPECT_HR(filter->Run(0), kPathNotFound);
    EXPECT_EQ(State(), State_Paused);
}

TEST_F(Dump, FinishesShortWritesAndReportsEveryFailure) {
    Start();
    // A payload of five bytes is retried until it is complete. With limits 1 and 2 the first two
    // calls write three bytes, and the third finds the queue empty and writes the other two. A
    // write of zero bytes counts as a fault, which also keeps the retries from going on forever. A
    // failure whose error code is ERROR_SUCCESS becomes E_FAIL, so it cannot pass for a success.
    const struct {
        std::deque<WriteOutcome> outcomes;
        HRESULT expected;
        Bytes written;
    } cases[] = {
        {{{1}, {2}}, S_OK, {1, 2, 3, 4, 5}},
        {{{2}, {0}}, HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), {1, 2}},
        {{{1}, {.error = ERROR_IO_DEVICE}}, HRESULT_FROM_WIN32(ERROR_IO_DEVICE), {1}},
        {{{.error = ERROR_SUCCESS}}, E_FAIL, {}},
        {{}, S_OK, {1, 2, 3, 4, 5}},
    };
    // Grows from case to case because the file stays open. What a failed payload managed to write
    // remains in it.
    Bytes expected;
    for (const auto& each : cases) {
        g_writeOutcomes = each.outcomes;
        EXPECT_HR(Send({1, 2, 3, 4, 5}), each.expected);
        std::ranges::copy(each.written, std::back_inserter(expected));
    }

    FakeSample bad(expected);
    bad.length = -1;
    EXPECT_HR(input->Receive(&bad), E_INVALIDARG);
    // The length is still -1, so this shows that the pointer's failure is the one reported.
    bad.pointerResult = E_ABORT;
    EXPECT_HR(input->Receive(&bad), E_ABORT);
    EXPECT_HR(input->Receive(nullptr), E_POINTER);
    EXPECT_EQ(file.Content(), expected);
    EXPECT_EQ(State(), State_Running);
}

TEST_F(Dump, TellsTheApplicationOfTheFirstLossInEachFile) {
    const Bytes payload = {1, 2};
    FakeSample good(payload), unreadable(payload), missing(payload), negative(payload);
    unreadable.pointerResult = E_ABORT;
    missing.data = nullptr;
    negative.length = -1;
    const struct {
        FakeSample* sample;
        std::deque<WriteOutcome> outcomes = {};
    } losses[] = {{&good, {{.error = ERROR_IO_DEVICE}}}, {&unreadable}, {&missing}, {&negative}};

    for (const auto& loss : losses) {
        SCOPED_TRACE(&loss - losses);
        // A stopped filter does not look into the sample, so even an unreadable one brings neither
        // an error nor an event.
        EXPECT_HR(input->Receive(loss.sample), S_OK) << "no file is open";
        Start();
        EXPECT_HR(input->Receive(nullptr), E_POINTER) << "no sample, no loss";
        g_writeOutcomes = loss.outcomes;
        const HRESULT reason = input->Receive(loss.sample);
        EXPECT_TRUE(FAILED(reason));

        Start();
        pin->BeginFlush();
        pin->EndFlush();
        // This second loss is returned to the caller but raises no event, because neither the
        // repeated start nor the flush began a new file.
        EXPECT_HR(input->Receive(&negative), E_INVALIDARG);
        pin->EndOfStream();
        EXPECT_EQ(TakeEvents(), (Events{{EC_ERRORABORT, reason}, kComplete}));
        // Ends the file, so that the next round may report a first loss again.
        filter->Stop();
    }
}

TEST_F(Dump, AReallyFullDeviceStopsTheFilter) {
    // Wine maps drive Z: to the root of the Unix file system, where this device opens normally and
    // fails each write for lack of space.
    ASSERT_HR(sink->SetFileName(L"Z:\\dev\\full", nullptr), S_OK);
    Start();
    EXPECT_HR(Send({1}), kDiskFull);
    EXPECT_EQ(State(), State_Stopped);
    EXPECT_HR(pin->EndOfStream(), VFW_E_WRONG_STATE);
    EXPECT_EQ(TakeEvents(), (Events{{EC_ERRORABORT, kDiskFull}})) << "and no completion";
}

TEST_F(Dump, AfterAFullDiskOnlyRunOrANewNameStartsAgain) {
    const auto fillTheDisk = [&] {
        // One byte gets through before the disk is full, which is why the file holds just the 1
        // further down.
        g_writeOutcomes = {{1}, {.error = ERROR_DISK_FULL}};
        EXPECT_HR(Send({1, 2}), kDiskFull);
        EXPECT_EQ(TakeEvents(), (Events{{EC_ERRORABORT, kDiskFull}}));
    };
    Start();
    fillTheDisk();
    // Sharing for reading alone keeps others from opening the file for writing, so Run fails until
    // this handle is closed.
    const HANDLE reader = CreateFileW(file.Path(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_HR(filter->Run(0), HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION)) << "a run that fails does not count";
    CloseHandle(reader);
    // Pause succeeds but does not reopen the file, whose old content survives. The Run after it
    // does, and empties it.
    EXPECT_HR(filter->Pause(), S_OK);
    EXPECT_EQ(file.Content(), Bytes{1});
    filter->Run(0);
    EXPECT_EQ(file.Content(), Bytes{});
    filter->Stop();
    filter->Pause();
    Send({4});
    EXPECT_EQ(file.Content(), Bytes{4}) << "the full disk is forgotten";

    fillTheDisk();
    sink->SetFileName(otherFile.Path(), nullptr);
    filter->Pause();
    Send({3});
    EXPECT_EQ(otherFile.Content(), Bytes{3});
}

}  // namespace
