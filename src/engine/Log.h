#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char *logLevelName(LogLevel level);

// The engine's one log sink: each line is a level and a text. Standard error unless a file or a
// callback is asked for. Thread-safe.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void write(LogLevel level, std::string_view text);
    static void debug(std::string_view t) { write(LogLevel::Debug, t); }
    static void info(std::string_view t) { write(LogLevel::Info, t); }
    static void warning(std::string_view t) { write(LogLevel::Warning, t); }
    static void error(std::string_view t) { write(LogLevel::Error, t); }

    static void toStderr();
    static bool toFile(const std::string &path);   // appends; false when the file can't be opened
    static void toCallback(Sink sink);
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();
};

// Logs "<who> threw: <what>" as an error for an exception caught with catch (...).
void logThrown(const std::string &who, std::exception_ptr error);

// Runs fn; whatever it throws is logged under who() (called only then) and swallowed. False when
// it threw. Every call out to game code from a walk the engine owns goes through this.
template <class Fn, class Who>
bool guarded(Fn &&fn, Who &&who) {
    try {
        fn();
        return true;
    } catch (...) {
        logThrown(who(), std::current_exception());
        return false;
    }
}

} // namespace engine
