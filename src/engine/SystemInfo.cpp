/*
 * Answers memory sizes in megabytes from two process-wide atomics, asking the operating system for
 * system memory when no override is set.
 */
#include "engine/SystemInfo.h"

#include <atomic>

#include <unistd.h>

namespace engine {

namespace {
// A negative value means no override; 0 is a valid one.
std::atomic<int> g_systemOverride{-1};
std::atomic<int> g_graphics{0};
} // namespace

int SystemInfo::systemMemorySizeMB() {
    if (int o = g_systemOverride.load(); o >= 0) return o;
    long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

int SystemInfo::graphicsMemorySizeMB() { return g_graphics; }
void SystemInfo::setSystemMemorySizeMB(int mb) { g_systemOverride = mb; }
void SystemInfo::setGraphicsMemorySizeMB(int mb) { g_graphics = mb; }

} // namespace engine
