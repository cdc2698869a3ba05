/*
 * Runs the tests in the multithreaded COM apartment, leaving it only when the process exits.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <objbase.h>
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return EXIT_FAILURE;
    std::atexit([] { CoUninitialize(); });
#endif
    return RUN_ALL_TESTS();
}
