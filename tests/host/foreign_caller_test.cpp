#include "tests/support/renderer_rig.h"

namespace {

// Calls Receive with the stack pointer `skew` bytes below a multiple of 32. 64-bit callers always align it.
HRESULT ReceiveOnSkewedStack(IMemInputPin* pin, IMediaSample* sample, [[maybe_unused]] int skew) {
#ifdef _WIN64
    return pin->Receive(sample);
#else
    constexpr int kReceiveSlot = 6;
    void* method = (*reinterpret_cast<void***>(pin))[kReceiveSlot];
    HRESULT hr;
    asm volatile(R"(
        mov  %%esp, %%esi
        and  $-32, %%esp
        sub  %[skew], %%esp
        push %[sample]
        push %[pin]
        call *%[method]
        mov  %%esi, %%esp
        )"
                 : "=a"(hr), [sample] "+c"(sample), [pin] "+d"(pin)
                 : [method] "a"(method), [skew] "D"(skew)
                 : "esi", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "cc", "memory");
    return hr;
#endif
}

// CTest runs this a second time on an emulated processor without AVX.
TEST(ForeignCaller, GetsACorrectThumbnailOnAnyStackAndProcessor) {
    if (std::getenv("QEMU_CPU")) {
        ASSERT_FALSE(__builtin_cpu_supports("avx"));
    }

    // A ramp stays a ramp: each pixel of the thumbnail has the level of the place that it was sampled at.
    constexpr int kWidth = 256, kHeight = 192;
    Bytes frame(4 * kWidth * kHeight);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = i % 2 ? i / 4 / kWidth : i / 4 % kWidth;

    for (const int width : {160, 64}) {
        for (int skew = 0; skew < 32; skew += 4) {
            RendererRig rig;
            rig.Connect({kWidth, kHeight});
            rig.capture->SetThumbnailParameters(0, width, 120, 0);
            rig.Start();
            FakeSample sample(frame);
            ASSERT_HR(ReceiveOnSkewedStack(rig.input.Get(), &sample, skew), S_FALSE);

            const Thumbnail image = ReadThumbnail(rig.capture.Get()).value();
            ASSERT_EQ(std::pair(image.width, image.height), std::pair(width, width * 3 / 4));
            for (size_t i = 0; i < image.pixels.size(); ++i) {
                const size_t position = i % 2 ? i / 4 / width : i / 4 % width;
                ASSERT_NEAR(image.pixels[i], (position + 0.5) * kWidth / width - 0.5, 1) << "skew " << skew;
            }
        }
    }
}

}  // namespace
