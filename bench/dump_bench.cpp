// Times the module's dump against a bare WriteFile loop over the same buffers.
#include <cstdio>
#include <cstdlib>

#include "baseclasses/com_ptr.h"
#include "bench/timing.h"
#include "include/qzv7_test_renderer.h"
#include "tests/support/fake_sample.h"

namespace {

constexpr WCHAR kFile[] = L"C:\\qzv7-dump-bench.bin";

void Check(bool succeeded, const char* what) {
    if (succeeded) return;
    std::fprintf(stderr, "dump_bench: %s failed\n", what);
    std::exit(EXIT_FAILURE);
}

ComPtr<IBaseFilter> CreateRenderer() {
    const FARPROC address = GetProcAddress(LoadLibraryW(L"QZV7TestRenderer.ax"), "DllGetClassObject");
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(reinterpret_cast<void*>(address));
    ComPtr<IClassFactory> factory;
    ComPtr<IBaseFilter> filter;
    Check(getClassObject && SUCCEEDED(getClassObject(CLSID_TestRenderer, IID_IClassFactory, &factory)) &&
              SUCCEEDED(factory->CreateInstance(nullptr, IID_IBaseFilter, &filter)),
          "creating the renderer");
    return filter;
}

// Each contender creates the file, writes all the samples and closes it.
void Run(const char* name, size_t sampleBytes, int count, int rounds) {
    const auto filter = CreateRenderer();
    ComPtr<IFileSinkFilter> sink;
    ComPtr<IMediaSeeking> seeking;  // a graph always asks for this, and the filter then tracks each sample's time
    ComPtr<IPin> pin;
    ComPtr<IMemInputPin> input;
    filter->QueryInterface(IID_IFileSinkFilter, &sink);
    filter->QueryInterface(IID_IMediaSeeking, &seeking);
    filter->FindPin(L"Input", &pin);
    pin->QueryInterface(IID_IMemInputPin, &input);
    Check(sink->SetFileName(kFile, nullptr) == S_OK, "SetFileName");

    const auto payloads = bench::Noise(sampleBytes * count);
    std::vector<FakeSample> samples;
    for (int i = 0; i < count; ++i) samples.emplace_back(std::span(payloads).subspan(i * sampleBytes, sampleBytes), i);

    const auto dump = [&] {
        Check(filter->Run(0) == S_OK, "Run");
        for (FakeSample& sample : samples) Check(input->Receive(&sample) == S_OK, "Receive");
        filter->Stop();
    };
    const auto bare = [&] {
        const HANDLE file = CreateFileW(kFile, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        for (const FakeSample& sample : samples) {
            Check(WriteFile(file, sample.data, sample.length, &written, nullptr), "WriteFile");
        }
        CloseHandle(file);
    };
    // Writing over the previous file would add the cost of discarding it, which dwarfs the difference.
    const auto times = bench::MedianMicroseconds({dump, bare}, rounds, [] { DeleteFileW(kFile); });
    DeleteFileW(kFile);
    std::printf("%-20s %12.0f %14.0f %7.2f\n", name, payloads.size() / times[0], payloads.size() / times[1],
                times[1] / times[0]);
}

}  // namespace

int main() {
    std::printf("%-20s %12s %14s %7s\n", "dump", "module MB/s", "WriteFile MB/s", "speed");
    Run("1080p RGB32 frames", 1920 * 1080 * 4, 8, 101);
    Run("4 KiB samples", 4096, 1024, 801);
}
