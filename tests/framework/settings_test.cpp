/*
 * Checks how a filter's settings, one text for each section, travel to a stream and to the
 * registry and back. A stream has a header of 12 characters and then a record for each text that
 * is not empty: six digits for the size in bytes, then the UTF-16 text with its terminator. The
 * registry has a numbered value for each section. On loading, the test filter collects in
 * `applied` the texts that it is given, with "(defaults)" where it had to fall back, and most
 * tests compare that list.
 */
#include "tests/framework/test_filter.h"
#include "tests/support/loaded_module.h"
#include "tests/support/test_registry.h"

using namespace std::literals;

namespace {

using Texts = TestFilter::Texts;

const std::wstring kHeader = L"00000000000 ";

// Cutting bytes off the end makes streams that break off in the middle of a character.
Bytes Utf16(std::wstring_view text, size_t bytesCut = 0) {
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    return {bytes, bytes + 2 * text.size() - bytesCut};
}

ComPtr<IStream> StreamOf(const Bytes& content) {
    ComPtr<IStream> stream;
    REQUIRE(CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    // An empty vector may have no data pointer, so nothing is written for it.
    if (!content.empty()) REQUIRE(stream->Write(content.data(), content.size(), nullptr));
    REQUIRE(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    return stream;
}

Bytes Saved(IPersistStream* object, HRESULT expected = S_OK) {
    const auto stream = StreamOf({});
    EXPECT_HR(object->Save(stream.Get(), TRUE), expected);
    ULARGE_INTEGER size;
    // The position after Save is the number of bytes written, so a failed save also returns what
    // reached the stream before the failure.
    REQUIRE(stream->Seek({}, STREAM_SEEK_CUR, &size));
    REQUIRE(stream->Seek({}, STREAM_SEEK_SET, nullptr));
    Bytes content(size.QuadPart);
    REQUIRE(stream->Read(content.data(), content.size(), nullptr));
    return content;
}

// Takes so many bytes, and then answers each write with `whenFull` and a count of 0. Every read fails.
class FailingStream final : public Fake<IStream> {
public:
    FailingStream(ULONG room, HRESULT whenFull) : m_room(room), m_whenFull(whenFull) {}

    STDMETHODIMP Write(const void*, ULONG size, ULONG* written) override {
        // Counts refused attempts too. A block is taken whole or not at all, so the count shows at
        // which block the caller gave up.
        ++writes;
        *written = size <= m_room ? size : 0;
        m_room -= *written;
        return *written ? S_OK : m_whenFull;
    }
    STDMETHODIMP Read(void*, ULONG, ULONG*) override { return STG_E_READFAULT; }
    STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    STDMETHODIMP CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Commit(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Revert() override { return E_NOTIMPL; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IStream**) override { return E_NOTIMPL; }

    int writes = 0;

private:
    ULONG m_room;
    HRESULT m_whenFull;
};

TEST(SettingsStream, HoldsARecordForEachSectionWithATextAndReadsThemBack) {
    TestFilter filter;
    // The empty section gets no record. The other three texts have 3 characters each, which with
    // the terminator makes 8 bytes. In the last one, what follows the embedded null is saved as
    // zeros.
    filter.sections = {L"abc", L"", L"\u4e2d%s", L"x\0y"s};
    const Bytes stream = Saved(&filter);
    EXPECT_EQ(stream, Utf16(L"00000000000 000008abc\0"
                            L"000008\u4e2d%s\0"
                            L"000008x\0\0\0"sv));

    EXPECT_HR(filter.Load(StreamOf(stream).Get()), S_FALSE);
    // Records have no section number, so they move up: the third section's text lands in the
    // second. Three records for four sections leave the last one with its defaults, hence S_FALSE.
    EXPECT_EQ(filter.applied, (Texts{L"abc", L"\u4e2d%s", L"x", L"(defaults)"}));
}

TEST(SettingsStream, TakesTheLongestTextThatSixDigitsCanCountAndNoLonger) {
    TestFilter filter;
    // With its terminator this makes 499,999 characters or 999,998 bytes, the largest even number
    // of six digits. The digits themselves take 12 bytes more, which gives the 1,000,010 below.
    // One character more would need 1,000,000 bytes and a seventh digit.
    filter.sections = {std::wstring(499'998, L'a')};
    const Bytes stream = Saved(&filter);
    EXPECT_EQ(stream.size(), 24 + 1'000'010u);
    EXPECT_HR(filter.Load(StreamOf(stream).Get()), S_OK);
    EXPECT_TRUE(filter.applied == filter.sections);

    filter.sections = {L"a", std::wstring(499'999, L'a'), L"b"};
    // The save ends at the text that is too long. The record before it stays in the stream, and
    // "b" is not written.
    EXPECT_EQ(Saved(&filter, E_OUTOFMEMORY), Utf16(kHeader + L"000004a\0"s));
}

TEST(SettingsStream, GivesEachKindOfDamageItsResult) {
    // A bad header fails the load before any text is applied. The header ends at its white space,
    // so a longer number passes as well. A size is read as far as it is a number: "garble" counts
    // as 0 and "  +4xx" as 4 bytes, which is "ab". A size of 3 takes "a" and the low byte 0x62 of
    // the next character, which is "b" once the upper byte is zero. A size beyond the end of the
    // stream leads to the defaults, a negative one to an error.
    const struct {
        Bytes stream;
        HRESULT expected;
        Texts applied = {};
    } cases[] = {
        {{}, VFW_E_INVALID_FILE_FORMAT},
        {Bytes(24), VFW_E_INVALID_FILE_FORMAT},
        {Utf16(L"000x0000000 "), VFW_E_INVALID_FILE_FORMAT},
        {Utf16(L"-99999999999999\n000004a\0"sv), S_OK, {L"a"}},
        {Utf16(kHeader), S_FALSE, {L"(defaults)"}},
        {Utf16(kHeader + L"0", 1), E_FAIL},
        {Utf16(kHeader + L"000004", 1), E_FAIL},
        {Utf16(kHeader + L"-00004a\0"s), E_INVALIDARG},
        {Utf16(kHeader + L"999999abc"), S_FALSE, {L"(defaults)"}},
        {Utf16(kHeader + L"000000"), S_OK, {L"(null)"}},
        {Utf16(kHeader + L"garble"), S_OK, {L"(null)"}},
        {Utf16(kHeader + L"  +4xxabcd"), S_OK, {L"ab"}},
        {Utf16(kHeader + L"000003a\u4e62"), S_OK, {L"ab"}},
        {Utf16(kHeader + L"000012refuse"), S_OK, {L"refuse"}},
    };
    TestFilter filter;
    filter.sections = {L"a long text, which stays behind in the scratch buffer"};
    // Fills the scratch buffer with a long text first. A short record that is not properly
    // terminated would then show leftovers of it.
    Saved(&filter);
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        // The list grows with each load, so it has to be emptied between cases.
        filter.applied.clear();
        EXPECT_HR(filter.Load(StreamOf(each.stream).Get()), each.expected);
        EXPECT_EQ(filter.applied, each.applied);
    }
}

TEST(SettingsStream, StopsAtAFailingStreamAndSaysSo) {
    TestFilter filter;
    filter.sections = {L"a", L"b", L"c"};
    // A stream may also answer S_OK and yet write nothing. Save must look at the count as well and
    // turn this into E_FAIL.
    for (const auto& [whenFull, expected] : {std::pair{STG_E_MEDIUMFULL, STG_E_MEDIUMFULL}, {S_OK, E_FAIL}}) {
        // Without room the header is the first and last attempt. With 40 bytes the header takes 24
        // and the first record 16, that is 12 for its digits and 4 for "a" with its terminator, so
        // the third write is the one refused.
        for (const auto& [room, writes] : {std::pair{0, 1}, {24 + 16, 3}}) {
            FailingStream stream(room, whenFull);
            EXPECT_HR(filter.Save(&stream, TRUE), expected);
            EXPECT_EQ(stream.writes, writes);
        }
    }
    FailingStream unreadable(0, S_OK);
    EXPECT_HR(filter.Load(&unreadable), STG_E_READFAULT);
    // Load passes the read error on, while ReadFromStream answers the same stream with the
    // defaults and S_FALSE.
    EXPECT_HR(filter.ReadFromStream(&unreadable), S_FALSE);
    EXPECT_EQ(filter.applied, Texts{L"(defaults)"});
}

TEST(SettingsStream, OfTheRendererIsAHeaderThatItCanLoadAgain) {
    const LoadedModule module;
    const auto persist = QUERY(IPersistStream, module.CreateFilter());
    EXPECT_EQ(Saved(persist.Get()), Utf16(kHeader));
    EXPECT_HR(persist->Load(StreamOf(Utf16(kHeader)).Get()), S_FALSE);
    EXPECT_HR(persist->Load(nullptr), E_POINTER);
    ULARGE_INTEGER size;
    EXPECT_HR(persist->GetSizeMax(&size), S_OK);
    // The 24 bytes of the header plus 2,097,152 bytes.
    EXPECT_EQ(size.QuadPart, 2'097'176u);

    const auto settings = QUERY(IQZV7XMLSettings, persist);
    const Bstr given = MakeBstr(L"text");
    BSTR text = given.get();
    EXPECT_HR(settings->SetXML(text), E_NOTIMPL);
    EXPECT_HR(settings->SetXML(nullptr), E_POINTER);
    EXPECT_HR(settings->GetXML(&text, nullptr), E_POINTER);
    // A refused call leaves the caller's pointer alone, whereas the unimplemented one below sets
    // it to null. The string itself still belongs to `given`, so nothing is lost.
    EXPECT_EQ(text, given.get());
    EXPECT_HR(settings->GetXML(&text, L"QZV7TestRenderer"), E_NOTIMPL);
    EXPECT_EQ(text, nullptr);
}

const std::wstring& KeyPath() {
    static const std::wstring path = FilterInstanceKeyPath(CLSID_TestFilter);
    return path;
}

// Loads into a fresh filter, so the texts can come from the registry alone. The number of sections
// decides how many values are asked for.
Texts LoadedFromRegistry(size_t sections) {
    TestFilter filter;
    filter.sections.resize(sections);
    EXPECT_HR(filter.LoadSettingsFromRegistry(&filter), S_OK);
    return filter.applied;
}

TEST(SettingsRegistry, KeepsOneValueForEachSection) {
    // The key has to exist beforehand, because saving does not create it.
    const TempKey key(HKEY_CLASSES_ROOT, KeyPath());
    TestFilter filter;
    filter.sections = {L"first", L"caf\u00e9\0cut"s, L"", L"last"};
    // Without persistence the stream interface is hidden, and a save reports success but writes
    // nothing, as the load below confirms.
    filter.m_bPersist = false;
    ComPtr<IPersistStream> persist;
    EXPECT_HR(filter.QueryInterface(IID_IPersistStream, &persist), E_NOINTERFACE);
    EXPECT_HR(filter.SaveSettingsToRegistry(&filter), S_OK);
    EXPECT_EQ(LoadedFromRegistry(1), Texts{L"(defaults)"});

    filter.m_bPersist = true;
    EXPECT_HR(filter.SaveSettingsToRegistry(&filter), S_OK);
    // Values are numbered from 0 by section. The empty third section does not shift the last one,
    // unlike in a stream.
    EXPECT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, KeyPath(), L"s3"), L"last");
    EXPECT_EQ(LoadedFromRegistry(2), (Texts{L"first", L"caf\u00e9"}));
    // Loading ends at the first value that is not there. The gap at s2 brings the defaults, and
    // "last" is not reached.
    EXPECT_EQ(LoadedFromRegistry(4), (Texts{L"first", L"caf\u00e9", L"(defaults)"}));
    EXPECT_EQ(LoadedFromRegistry(0), Texts{L"(defaults)"});
}

TEST(SettingsRegistry, IsNeverCreatedForAnUnregisteredFilterAndTheSaveSaysSo) {
    TestFilter filter;
    filter.sections = {L""};
    EXPECT_HR(filter.SaveSettingsToRegistry(&filter), S_OK) << "nothing to save";
    filter.sections = {L"text"};
    // With a text to store, the unregistered filter has to report failure instead of creating its
    // key.
    EXPECT_HR(filter.SaveSettingsToRegistry(&filter), E_FAIL);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, KeyPath()));
    EXPECT_EQ(LoadedFromRegistry(1), Texts{L"(defaults)"});
}

TEST(SettingsRegistry, FallsBackOnTheDefaultsForAValueThatIsNoUsableText) {
    // The end pointer lies one past the last character, so that the terminating null is included.
    const auto terminated = [](const std::string& text) { return Bytes(text.c_str(), text.c_str() + text.size() + 1); };
    // The limit in bytes includes the terminator: 1,048,575 characters still load, and one more
    // leads to the defaults.
    constexpr size_t kLimit = 0x100000;
    // Environment variables are not expanded, and a value without data is an empty text, not a
    // fault. Data without a terminator is not used at all. The text "refuse" is offered to the
    // filter first, and the defaults follow, which a load from a stream does not do.
    const struct {
        DWORD type;
        Bytes data;
        Texts applied;
    } cases[] = {
        {REG_EXPAND_SZ, terminated("%PATH%"), {L"%PATH%"}},
        {REG_SZ, {}, {L""}},
        {REG_SZ, terminated(std::string(kLimit - 1, 'a')), {std::wstring(kLimit - 1, L'a')}},
        {REG_SZ, terminated(std::string(kLimit, 'a')), {L"(defaults)"}},
        {REG_DWORD, {1, 0, 0, 0}, {L"(defaults)"}},
        {REG_SZ, terminated("refuse"), {L"refuse", L"(defaults)"}},
        {REG_SZ, {'a', 'b', 'c', 'd'}, {L"(defaults)"}},
    };
    const TempKey key(HKEY_CLASSES_ROOT, KeyPath());
    for (const auto& each : cases) {
        key.Set("s0", each.type, each.data);
        EXPECT_TRUE(LoadedFromRegistry(1) == each.applied) << "case " << &each - cases;
    }
}

}  // namespace
