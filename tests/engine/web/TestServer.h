#pragma once
// Loopback HTTP peers for the web and bundle tests: a well-behaved server (cpp-httplib) and a raw
// socket server whose handlers may misbehave (cut a body short, stall, echo the raw request).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/Engine.h"

namespace testweb {

// A cpp-httplib server on 127.0.0.1 with a port of its own, stopped when destroyed.
class HttpServer {
public:
    HttpServer() {
        // One request a connection: a client's idle kept-alive connection must not hold up stop().
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be missed, and the join would hang.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::Server &server() { return server_; }
    int port() const { return port_; }
    std::string url(const std::string &path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Accepts connections and gives each, with its request head read, to the handler on a thread of
// its own. stopping() turns true when the server is being destroyed, so stalling handlers end.
class RawServer {
public:
    using Handler = std::function<void(int fd, const std::string &head, RawServer &self)>;
    explicit RawServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::listen(listen_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr *>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        accept_ = std::thread([this] { acceptLoop(); });
    }
    ~RawServer() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        if (accept_.joinable()) accept_.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (auto &t : workers)
            if (t.joinable()) t.join();
    }
    int port() const { return port_; }
    std::string url(const std::string &path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool stopping() const { return stopping_; }
    int connections() const { return connections_; }
    std::vector<std::string> heads() const {
        std::lock_guard lock(mutex_);
        return heads_;
    }
    // Waits, up to a real-time bound, while stopping() is false.
    void idle(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    static void sendAll(int fd, const std::string &data) {
        std::size_t off = 0;
        while (off < data.size()) {
            ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += std::size_t(n);
        }
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) return;
            ++connections_;
            std::lock_guard lock(mutex_);
            workers_.emplace_back([this, fd] {
                std::string head;
                char buf[4096];
                while (head.find("\r\n\r\n") == std::string::npos) {
                    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                    if (n <= 0) break;
                    head.append(buf, std::size_t(n));
                }
                {
                    std::lock_guard l(mutex_);
                    heads_.push_back(head);
                }
                handler_(fd, head, *this);
                ::close(fd);
            });
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread accept_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<std::string> heads_;
};

// Ticks frames (with a short real pause, so loopback peers get to run) until done() or a
// real-time bound; true when done() held.
inline bool tickUntil(engine::Engine &e, const std::function<bool()> &done, double seconds = 10.0,
                      const std::function<void()> &eachFrame = {}) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        e.tick(1.0 / 60);
        if (eachFrame) eachFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace testweb
