#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The module's one way to the device log. Only the "OnProd" operations and LogException write; the
// ordinary ones accept anything and return at once, so diagnostic calls cost nothing in a release.
class Debug {
public:
    // Appended to error, warning and formatted production lines.
    static std::string lb;

    template <class... A> static void Log(const A &...) {}
    template <class... A> static void LogError(const A &...) {}
    template <class... A> static void LogWarning(const A &...) {}
    template <class... A> static void LogFormat(const A &...) {}
    template <class... A> static void LogWarningFormat(const A &...) {}

    static void LogOnProd(std::string_view message);
    template <class M> static void LogErrorOnProd(const M &message) { writeError(toText(message) + lb); }
    template <class M> static void LogWarningOnProd(const M &message) { writeWarning(toText(message) + lb); }
    // Composite placeholders "{0}", "{1}", ...; "{{" and "}}" stand for braces.
    template <class... A> static void LogFormatOnProd(std::string_view format, const A &...args) {
        std::vector<std::string> texts{toText(args)...};
        writeInfo(formatComposite(std::string(format) + lb, texts));
    }
    static void LogException(const std::exception &e);

    static std::string formatComposite(std::string_view format, const std::vector<std::string> &args);

    // Longer lines are cut there, with their whole size noted.
    static constexpr std::size_t kMaxLineBytes = 4096;
    static std::string clipped(std::string_view text);

    // The text form of a logged value.
    static std::string toText(std::string_view s) { return std::string(s); }
    static std::string toText(const std::string &s) { return s; }
    static std::string toText(const char *s) { return s ? std::string(s) : std::string(); }
    static std::string toText(bool b) { return b ? "True" : "False"; }
    static std::string toText(char c) { return std::string(1, c); }
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string toText(T v) {
        return numberText(v);
    }

private:
    static std::string numberText(long long v);
    static std::string numberText(unsigned long long v);
    static std::string numberText(double v);
    template <class T> static std::string numberText(T v) {
        if constexpr (std::is_floating_point_v<T>) return numberText(static_cast<double>(v));
        else if constexpr (std::is_signed_v<T>) return numberText(static_cast<long long>(v));
        else return numberText(static_cast<unsigned long long>(v));
    }
    static void writeInfo(std::string_view text);
    static void writeWarning(std::string_view text);
    static void writeError(std::string_view text);
};
