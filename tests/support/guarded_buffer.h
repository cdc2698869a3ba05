#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The same bytes on every run.
Bytes Noise(size_t size, unsigned seed = 1);

// Bytes that lie against an inaccessible page, so that the first access beyond them ends the test.
class GuardedBuffer {
public:
    enum Edge { kGuardAfter, kGuardBefore };

    explicit GuardedBuffer(std::span<const uint8_t> content, Edge edge = kGuardAfter);
    GuardedBuffer(const GuardedBuffer&) = delete;
    ~GuardedBuffer();

    uint8_t* data() const { return m_bytes.data(); }
    operator std::span<const uint8_t>() const { return m_bytes; }
    size_t size() const { return m_bytes.size(); }
    Bytes Content() const { return {m_bytes.begin(), m_bytes.end()}; }

private:
    std::span<uint8_t> m_pages;
    std::span<uint8_t> m_bytes;
};
