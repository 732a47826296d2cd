/*
 * Sends each log line to one of three places: a callback if set, else an open file, else standard
 * error. The setters clear the other targets, and one mutex guards the whole state.
 */
#include "engine/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    Log::Sink callback;
    // The deleter closes the old file whenever reset() replaces or drops it.
    std::unique_ptr<FILE, int (*)(FILE *)> file{nullptr, &fclose};
    LogLevel minimum = LogLevel::Debug;
};
LogState &state() {
    static LogState s;
    return s;
}
} // namespace

const char *logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    auto &s = state();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    if (s.callback) {
        // The sink runs with the lock held, so calls never overlap and a sink must not call Log
        // itself.
        s.callback(level, text);
        return;
    }
    FILE *out = s.file ? s.file.get() : stderr;
    // A string_view needn't end in a null, so the length is passed explicitly.
    std::fprintf(out, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(out);
}

void Log::toStderr() {
    auto &s = state();
    std::lock_guard lock(s.mutex);
    s.callback = nullptr;
    s.file.reset();
}

bool Log::toFile(const std::string &path) {
    // Opening comes first, so a failure leaves the current target in place.
    FILE *f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    auto &s = state();
    std::lock_guard lock(s.mutex);
    s.callback = nullptr;
    s.file.reset(f);
    return true;
}

void Log::toCallback(Sink sink) {
    auto &s = state();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    s.callback = std::move(sink);
}

void Log::setMinimumLevel(LogLevel level) {
    auto &s = state();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

LogLevel Log::minimumLevel() {
    auto &s = state();
    std::lock_guard lock(s.mutex);
    return s.minimum;
}

// Rethrowing gives access to the exception's type; error must not be null.
void logThrown(const std::string &who, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &ex) {
        Log::error(who + " threw: " + ex.what());
    } catch (...) {
        Log::error(who + " threw");
    }
}

} // namespace engine
