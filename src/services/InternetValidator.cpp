/*
 * Tracks whether the network is reachable through two kinds of probe that share one atomic status.
 * A background thread probes in a loop and raises the event on a change. While the status is
 * offline, checks on the main thread run a separate asynchronous probe whose result they apply
 * themselves. Destruction first tells both to stop, then waits for them, because they use members
 * of this object.
 */
#include "services/InternetValidator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "services/Utilities.h"

namespace {
engine::Ref<InternetValidator> g_instance;
// Recursive, so a handler can subscribe or unsubscribe on the probe thread while raise holds the
// lock. Calls from other threads wait until the handlers have returned.
std::recursive_mutex g_eventMutex;
engine::Event<bool> &reachabilityEvent() {
    static engine::Event<bool> e;
    return e;
}
std::atomic<long long> g_intervalMs{15000};
std::atomic<int> g_threadsStarted{0};
constexpr double kProbeTimeoutSeconds = 15.0;
constexpr double kCheckProbeTimeoutSeconds = 9.0;
// What a check on the main thread may hold the frame for.
constexpr auto kFrameFriendlyWait = std::chrono::milliseconds(5);
} // namespace

engine::Event<bool>::Token InternetValidator::SubscribeReachability(StatusCallback cb) {
    std::lock_guard lock(g_eventMutex);
    return reachabilityEvent().subscribe(std::move(cb));
}

void InternetValidator::UnsubscribeReachability(engine::Event<bool>::Token token) {
    std::lock_guard lock(g_eventMutex);
    reachabilityEvent().unsubscribe(token);
}

// The loop reads the interval at the start of a pause, so a pause already running keeps its old
// length.
void InternetValidator::SetProbeInterval(std::chrono::milliseconds interval) { g_intervalMs = interval.count(); }
int InternetValidator::ProbeThreadsStarted() { return g_threadsStarted; }

InternetValidator *InternetValidator::Instance() {
    if (auto *v = g_instance.get()) return v;
    engine::GameObject *go = engine::GameObject::findByName("Internet");
    if (!go) return nullptr;
    auto *v = go->getComponent<InternetValidator>();
    if (v) g_instance = v;
    return v;
}

void InternetValidator::awake() {
    engine::dontDestroyOnLoad(gameObject());
    // Going through Instance() means that a second monitor's awake addresses the registered one,
    // where a running loop makes the call do nothing.
    if (InternetValidator *v = Instance()) v->SetRunInternetCheckingThread(true);
}

void InternetValidator::onDestroy() {
    stopThread();
    // The asynchronous probe reads stopping_ through this object, so it must finish before the
    // members go. stopThread has already set the flag.
    if (probe_.valid()) probe_.wait();
    if (g_instance.get() == this) g_instance.reset();
}

void InternetValidator::stopThread() {
    stopping_ = true;
    {
        // The flag changes under the wait mutex so that the loop cannot miss the notification
        // between testing its condition and going to sleep.
        std::lock_guard lock(waitMutex_);
        runInternetCheckingThread_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void InternetValidator::SetRunInternetCheckingThread(bool run) {
    if (!run) {
        std::lock_guard lock(waitMutex_);
        runInternetCheckingThread_ = false;
        wake_.notify_all();
        return;
    }
    if (runInternetCheckingThread_ && thread_.joinable()) return;   // one probe thread at most
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (thread_.joinable()) thread_.join();                          // a loop told to end: let it
    runInternetCheckingThread_ = true;
    ++g_threadsStarted;
    std::string url = Utilities::GetUrlForInternetValidation();
    thread_ = std::thread([this, url] { CheckingInternet(url); });
}

void InternetValidator::CheckingInternet(const std::string &url) {
    if (!runInternetCheckingThread_) return;
    while (true) {
        std::string page = Utilities::ProbePage(url, kProbeTimeoutSeconds, &stopping_);
        // A page cut short by shutdown must not be judged as offline.
        if (stopping_) return;
        bool online = Utilities::PageLooksOnline(page);
        // Only a change is announced. The status starts as online, so a first successful probe
        // raises nothing, while online, offline, offline raises false once.
        if (online != isInternetAvailable_.load()) {
            isInternetAvailable_ = online;
            std::lock_guard lock(g_eventMutex);
            reachabilityEvent().raise(online);
        }
        std::unique_lock lock(waitMutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(g_intervalMs.load()),
                       [this] { return !runInternetCheckingThread_.load(); });
        if (!runInternetCheckingThread_) return;
    }
}

bool InternetValidator::IsInternetAvailable() {
    if (isInternetAvailable_) return true;
    startProbe();
    // startProbe leaves a valid future, which wait_for requires. A probe slower than the wait
    // stays in probe_ for a later call.
    if (probe_.wait_for(kFrameFriendlyWait) == std::future_status::ready) applyProbe();
    return isInternetAvailable_;
}

void InternetValidator::startProbe() {
    // A valid future is a probe still running or a result not yet applied, so at most one exists.
    if (probe_.valid()) return;
    std::string url = Utilities::GetUrlForInternetValidation();
    probe_ = std::async(std::launch::async,
                        [this, url] { return Utilities::ProbePage(url, kCheckProbeTimeoutSeconds, &stopping_); });
}

bool InternetValidator::probeDone() const {
    return probe_.valid() && probe_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void InternetValidator::applyProbe() {
    // get() empties the future, which lets the next startProbe launch again. A failed probe leaves
    // the status unchanged.
    if (Utilities::ApplyConnectivityProbe(probe_.get())) isInternetAvailable_ = true;
}

void InternetValidator::CheckForInternet(float checkInterval, Callback callback) {
    startRoutine(CheckingForInternet(checkInterval, std::move(callback)));
}

engine::Routine InternetValidator::CheckingForInternet(float checkInterval, Callback callback) {
    // An online status calls back without probing. Otherwise the interval is waited only after a
    // probe has failed to bring the status online.
    while (true) {
        if (!LastKnownStatus()) {
            // The probe runs beside the frames; the routine waits for it without holding one.
            startProbe();
            co_await engine::waitUntil([this] { return probeDone(); });
            applyProbe();
        }
        if (LastKnownStatus()) {
            if (callback) callback();
            co_return;
        }
        co_await engine::waitSeconds(checkInterval);
    }
}

ENGINE_REGISTER_COMPONENT(InternetValidator, "InternetValidator") { t.builtInOnly(); }
