// Compares speeds within one run. The contenders take turns, so whatever else the machine is doing slows them alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace bench {

using Task = std::function<void()>;

// The median time of each task in microseconds. The order is shuffled for each round, so that no task always finds the
// cache as a particular other one left it. `prepare` runs before each task, outside the time.
inline std::vector<double> MedianMicroseconds(
    const std::vector<Task>& tasks, int rounds, const Task& prepare = [] {}) {
    std::vector<std::vector<double>> times(tasks.size());
    std::vector<size_t> order(tasks.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random;
    for (int round = 0; round < rounds; ++round) {
        std::ranges::shuffle(order, random);
        for (const size_t index : order) {
            prepare();
            const auto start = std::chrono::steady_clock::now();
            tasks[index]();
            const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
            times[index].push_back(elapsed.count());
        }
    }

    std::vector<double> medians;
    for (auto& samples : times) {
        std::ranges::sort(samples);
        medians.push_back(samples[samples.size() / 2]);
    }
    return medians;
}

inline std::vector<uint8_t> Noise(size_t size) {
    std::vector<uint8_t> bytes(size);
    std::ranges::generate(bytes, std::mt19937{});
    return bytes;
}

}  // namespace bench
