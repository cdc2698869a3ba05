#include "tests/support/guarded_buffer.h"

#include <algorithm>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

constexpr size_t kPage = 4096;

#ifdef _WIN32
void* Reserve(size_t size) { return VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS); }
void MakeAccessible(std::span<uint8_t> pages) { VirtualAlloc(pages.data(), pages.size(), MEM_COMMIT, PAGE_READWRITE); }
void Unreserve(std::span<uint8_t> pages) { VirtualFree(pages.data(), 0, MEM_RELEASE); }
#else
void* Reserve(size_t size) { return mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); }
void MakeAccessible(std::span<uint8_t> pages) { mprotect(pages.data(), pages.size(), PROT_READ | PROT_WRITE); }
void Unreserve(std::span<uint8_t> pages) { munmap(pages.data(), pages.size()); }
#endif

}  // namespace

Bytes Noise(size_t size, unsigned seed) {
    Bytes bytes(size);
    std::ranges::generate(bytes, std::mt19937{seed});
    return bytes;
}

GuardedBuffer::GuardedBuffer(std::span<const uint8_t> content, Edge edge) {
    const size_t accessibleSize = (content.size() / kPage + 1) * kPage;
    const size_t totalSize = kPage + accessibleSize + kPage;
    m_pages = {static_cast<uint8_t*>(Reserve(totalSize)), totalSize};
    const auto accessible = m_pages.subspan(kPage, accessibleSize);
    MakeAccessible(accessible);
    m_bytes = edge == kGuardAfter ? accessible.last(content.size()) : accessible.first(content.size());
    std::ranges::copy(content, m_bytes.begin());
}

GuardedBuffer::~GuardedBuffer() { Unreserve(m_pages); }
