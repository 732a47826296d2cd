// casino-host: the module on standard input and output. Each input line is one host message;
// each message the module sends is one output line. Frames tick at 60 a second of real time, or,
// with --frames N --dt S, N frames of S seconds run at once (one after each input line first).
// Lines starting with "!" are tool commands (bridge/stdio/ToolCommands.h: !tap, !tapname, !frames,
// !screen, !snapshot); one that can't be done prints a line starting with "!error" on standard error.
// With --snapshot-every N DIR, every Nth frame is drawn into DIR/frame-<number>.png.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "bridge/stdio/ToolCommands.h"
#include "casino/module.h"

namespace {

void outbound(void *, const char *json) {
    std::fputs(json, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A line with a NUL would reach the module cut at it: refused whole.
bool acceptLine(const std::string &line) {
    if (line.find('\0') == std::string::npos) return !line.empty();
    std::fprintf(stderr, "casino-host: a line of %zu bytes holds a NUL character; dropped\n", line.size());
    return false;
}

int usage() {
    std::fprintf(stderr,
                 "usage: casino-host [--content DIR] [--data DIR] [--frames N] [--dt SECONDS]\n"
                 "                   [--snapshot-every N DIR]\n"
                 "  reads host messages (one JSON object a line) from standard input and writes the\n"
                 "  module's messages to standard output\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    std::string content = "content", data = "casino-data";
    long frames = -1;
    double dt = 1.0 / 60.0;
    long snapshotEvery = 0;
    std::string snapshotDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char * { return i + 1 < argc ? argv[++i] : nullptr; };
        const char *v = nullptr;
        if (a == "--content" && (v = next())) content = v;
        else if (a == "--data" && (v = next())) data = v;
        else if (a == "--frames" && (v = next())) frames = std::strtol(v, nullptr, 10);
        else if (a == "--dt" && (v = next())) dt = std::strtod(v, nullptr);
        else if (a == "--snapshot-every" && (v = next()) && i + 1 < argc) {
            snapshotEvery = std::strtol(v, nullptr, 10);
            snapshotDir = argv[++i];
            if (snapshotEvery < 1) return usage();
        }
        else if (a == "--help" || a == "-h") return usage(), 0;
        else return usage();
    }
    if (!(dt > 0) || dt > 10) return usage();

    cm_config cfg{};
    cfg.content_dir = content.c_str();
    cfg.data_dir = data.c_str();
    cfg.outbound = outbound;
    cm_module *m = cm_create(&cfg);
    if (!m) {
        std::fprintf(stderr, "casino-host: the module did not start (see the log above)\n");
        return 1;
    }
    tools::ToolCommands commands(m, content, dt);
    long frameNumber = 0;
    auto tick = [&](double seconds) {
        cm_tick(m, seconds);
        if (snapshotEvery <= 0 || ++frameNumber % snapshotEvery != 0) return;
        std::string error, file = snapshotDir + "/frame-" + std::to_string(frameNumber) + ".png";
        if (!tools::snapshot(m, file, error)) std::fprintf(stderr, "!error %s\n", error.c_str());
    };
    auto handle = [&](const std::string &line) {
        if (!acceptLine(line)) return;
        if (line[0] != '!') return cm_message_from_native(m, line.c_str());
        std::string error = commands.run(line);
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    };

    if (frames >= 0) {
        std::string line;
        if (!isatty(STDIN_FILENO)) {
            while (std::getline(std::cin, line)) {
                if (line.empty()) continue;
                handle(line);
                tick(dt);
            }
        }
        for (long f = 0; f < frames; ++f) tick(dt);
        cm_destroy(m);
        return 0;
    }

    std::mutex mutex;
    std::deque<std::string> inbox;
    std::atomic<bool> eof{false};
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(mutex);
            inbox.push_back(line);
        }
        eof = true;
    });
    auto frame = std::chrono::duration<double>(dt);
    auto last = std::chrono::steady_clock::now();
    while (true) {
        std::deque<std::string> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(inbox);
        }
        for (auto &l : batch) handle(l);
        if (eof && batch.empty()) break;
        auto now = std::chrono::steady_clock::now();
        tick(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
    }
    reader.join();
    cm_destroy(m);
    return 0;
}
