#pragma once
#include <functional>
#include <string>
#include <vector>

// Named delayed calls on simulated time: the game's timed steps run when Advance passes them, in the
// order they fall due (ties in the order they were set). A step may set or cancel others.
class SBJTimeline {
public:
    void After(double seconds, std::string name, std::function<void()> fn) {
        steps_.push_back(Step{now_ + (seconds > 0 ? seconds : 0), seq_++, std::move(name), std::move(fn)});
    }
    void Cancel(const std::string &name) {
        std::erase_if(steps_, [&](const Step &s) { return s.name == name; });
    }
    bool Pending(const std::string &name) const {
        for (const Step &s : steps_)
            if (s.name == name)
                return true;
        return false;
    }
    void Clear() { steps_.clear(); }
    double Now() const { return now_; }

    void Advance(double dt) {
        const double end = now_ + (dt > 0 ? dt : 0);
        for (;;) {
            auto next = steps_.end();
            for (auto it = steps_.begin(); it != steps_.end(); ++it)
                if (it->at <= end && (next == steps_.end() || it->at < next->at ||
                                      (it->at == next->at && it->seq < next->seq)))
                    next = it;
            if (next == steps_.end())
                break;
            Step s = std::move(*next);
            steps_.erase(next);
            now_ = s.at;
            s.fn();
        }
        now_ = end;
    }

private:
    struct Step {
        double at;
        unsigned long seq;
        std::string name;
        std::function<void()> fn;
    };
    std::vector<Step> steps_;
    double now_ = 0;
    unsigned long seq_ = 0;
};
