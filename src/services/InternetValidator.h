#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

// The connectivity monitor: on a scene object named "Internet", it probes a well-known page on a
// background thread every 15 seconds and raises OnInternetReachabilityChanged, on that thread, when
// the status changes. The object survives scene loads; the thread is joined when it is destroyed.
class InternetValidator : public engine::Component {
public:
    using StatusCallback = std::function<void(bool success)>;
    using Callback = std::function<void()>;

    // Subscribers may come and go from any thread; handlers run on the probe thread.
    static engine::Event<bool>::Token SubscribeReachability(StatusCallback cb);
    static void UnsubscribeReachability(engine::Event<bool>::Token token);

    static InternetValidator *Instance();

    bool RunInternetCheckingThread() const { return runInternetCheckingThread_; }
    void SetRunInternetCheckingThread(bool run);

    // True at once when the last status was online; otherwise a probe beside the frame, waited
    // for a few milliseconds at most: a later call sees its result.
    bool IsInternetAvailable();
    void SetIsInternetAvailable(bool v) { isInternetAvailable_ = v; }
    bool LastKnownStatus() const { return isInternetAvailable_; }

    // Waits, in scaled time, until the connection is there, then calls back.
    void CheckForInternet(float checkInterval, Callback callback);

    // The pause between probes (tests shorten it).
    static void SetProbeInterval(std::chrono::milliseconds interval);
    static int ProbeThreadsStarted();

    void awake() override;
    void onDestroy() override;

private:
    void CheckingInternet(const std::string &url);
    engine::Routine CheckingForInternet(float checkInterval, Callback callback);
    void stopThread();
    // The probe of the main thread's checks, run beside the frame; its page is applied on the
    // main thread.
    void startProbe();
    bool probeDone() const;
    void applyProbe();

    std::atomic<bool> isInternetAvailable_{true};
    std::atomic<bool> runInternetCheckingThread_{false};
    std::atomic<bool> stopping_{false};   // set when the monitor goes: probes in flight give up
    std::thread thread_;
    std::mutex waitMutex_;
    std::condition_variable wake_;
    std::future<std::string> probe_;
};
