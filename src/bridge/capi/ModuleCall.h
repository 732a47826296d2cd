#pragma once
#include <memory>

#include "casino/module.h"
#include "engine/DataLock.h"
#include "engine/Engine.h"

struct cm_module {
    // Released after the engine, which may still write the folder as it goes.
    std::unique_ptr<engine::DataLock> dataLock;
    std::unique_ptr<engine::Engine> engine;
    cm_config config{};
    // API calls under way. A destroy asked for inside one (from the outbound callback) waits until
    // the outermost call has returned, so the engine is never freed under a running frame.
    int depth = 0;
    bool destroyPending = false;
};

namespace capi {

// The module of this process; null when none runs.
cm_module *&liveModule();
// Frees the module now.
void destroyNow(cm_module *m);

// Logs a call dropped for want of a module.
void refused(const char *call, const cm_module *m);

// Marks one API call on m. False (with a log line) when m is not the live module or is being
// destroyed: the call does nothing then.
class Call {
public:
    Call(cm_module *m, const char *name) : m_(m && m == liveModule() && !m->destroyPending ? m : nullptr) {
        if (m_) ++m_->depth;
        else refused(name, m);
    }
    ~Call() {
        if (m_ && --m_->depth == 0 && m_->destroyPending) destroyNow(m_);
    }
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;
    explicit operator bool() const { return m_ != nullptr; }

private:
    cm_module *m_;
};

} // namespace capi
