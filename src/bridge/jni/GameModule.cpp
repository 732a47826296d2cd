// The native side of casino.module.GameModule: the host's calls into the module.
#include <jni.h>

#include <optional>
#include <string>

#include "bridge/jni/JavaHost.h"
#include "casino/module.h"
#include "engine/Log.h"

namespace {

// Process-wide state of the bridge, so at most one module is held at a time.
struct State {
    cm_module *module = nullptr;
    // Native calls under way: the host may call back into the module from inside one of its
    // own methods, and a destroy asked for then waits until the outermost call has returned.
    int depth = 0;
    bool destroyPending = false;
};
State g;

// Frees the module and lets go of the activity. It is reached from destroy when no native call is
// under way, or from the last Call to end.
void destroyNow(JNIEnv *env) {
    g.destroyPending = false;
    // Reached when destroy is called without a module, or when one was asked for during a creation
    // that then failed; only the activity is left to drop.
    if (!g.module) {
        bridge::JavaHost::setActivity(env, nullptr);
        return;
    }
    ++g.depth; // a destroy asked for while tearing down is already under way
    // The module pointer and the activity are kept until this returns, since the outbound
    // callbacks can still run during the teardown.
    cm_destroy(g.module);
    --g.depth;
    g.module = nullptr;
    // A destroy asked for during cm_destroy has set this again. Left set, it would make running()
    // false for the next module and free that module as soon as its create call ended.
    g.destroyPending = false;
    bridge::JavaHost::setActivity(env, nullptr);
}

// Counts one native call for its scope. With a tick that calls the host, which calls
// messageFromNative, depth goes 1, 2, 1, 0, and a pending destroy runs only at the 0.
class Call {
public:
    explicit Call(JNIEnv *env) : env_(env) { ++g.depth; }
    ~Call() {
        if (--g.depth == 0 && g.destroyPending) destroyNow(env_);
    }
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;

private:
    JNIEnv *env_;
};

// False from the moment a destroy is pending, so messages and ticks that arrive before the
// outermost call returns are ignored.
bool running() { return g.module && !g.destroyPending; }

// Text from Java for a C string: an embedded NUL would cut it short there, so such text is refused.
std::optional<std::string> cText(JNIEnv *env, jstring s, const char *what) {
    auto text = bridge::JavaHost::toUtf8(env, s);
    // toUtf8 writes U+0000 as a plain zero byte, so this search finds it. A null string passes
    // through as nullopt without a log line.
    if (text && text->find('\0') != std::string::npos) {
        engine::Log::error(std::string(what) + " holds a NUL character; refused");
        return std::nullopt;
    }
    return text;
}

// The JVM's default locale as a language tag ("es-MX"); "" when it can't be read.
std::string javaDefaultLocale(JNIEnv *env) {
    std::string out;
    jclass cls = env->FindClass("java/util/Locale");
    if (env->ExceptionCheck() || !cls) {
        env->ExceptionClear();
        return out;
    }
    jmethodID getDefault = env->GetStaticMethodID(cls, "getDefault", "()Ljava/util/Locale;");
    // A failed lookup leaves an exception pending, and it has to be cleared before the next JNI
    // call is made.
    if (env->ExceptionCheck()) env->ExceptionClear();
    jmethodID toTag = getDefault ? env->GetMethodID(cls, "toLanguageTag", "()Ljava/lang/String;") : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (getDefault && toTag) {
        jobject locale = env->CallStaticObjectMethod(cls, getDefault);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            locale = nullptr;
        }
        if (locale) {
            auto tag = static_cast<jstring>(env->CallObjectMethod(locale, toTag));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
                tag = nullptr;
            }
            if (tag) {
                if (auto text = bridge::JavaHost::toUtf8(env, tag); text && text->find('\0') == std::string::npos)
                    out = *text;
                env->DeleteLocalRef(tag);
            }
            env->DeleteLocalRef(locale);
        }
    }
    env->DeleteLocalRef(cls);
    return out;
}

} // namespace

// Runs when the JVM loads the library. Returning JNI_ERR makes the load fail, so the bridge is not
// used without the classes that JavaHost needs.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM *vm, void *) {
    void *env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (!bridge::JavaHost::init(vm, static_cast<JNIEnv *>(env))) {
        engine::Log::error("libcasino: the Java core classes the bridge needs are missing");
        return JNI_ERR;
    }
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT jboolean JNICALL Java_casino_module_GameModule_create(JNIEnv *env, jclass, jstring contentDir,
                                                                           jstring dataDir, jobject activity) {
    if (g.module) {
        engine::Log::error("GameModule.create: a module is already running");
        return JNI_FALSE;
    }
    auto content = cText(env, contentDir, "GameModule.create: the content folder");
    auto data = cText(env, dataDir, "GameModule.create: the data folder");
    // A null folder is allowed and goes on as a null pointer; only text that was given but refused
    // stops the creation.
    if ((contentDir && !content) || (dataDir && !data)) return JNI_FALSE;
    cm_config config{};
    // The config borrows its strings from locals of this function, so they must outlive the
    // cm_create call.
    config.content_dir = content ? content->c_str() : nullptr;
    config.data_dir = data ? data->c_str() : nullptr;
    config.outbound = &bridge::JavaHost::sendMessage;
    config.autorotate = &bridge::JavaHost::autorotateSetting;
    std::string locale = javaDefaultLocale(env);
    config.locale = locale.empty() ? nullptr : locale.c_str();
    // Set before cm_create so that the autorotate callback already has the activity if it is
    // called during creation.
    bridge::JavaHost::setActivity(env, activity);
    {
        // A destroy asked for by the host during cm_create waits for this scope to close. By then
        // g.module is assigned, so destroyNow can free it, and create answers JNI_FALSE.
        Call call(env);
        g.module = cm_create(&config);
    }
    if (!g.module) bridge::JavaHost::setActivity(env, nullptr);
    return g.module ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_casino_module_GameModule_messageFromNative(JNIEnv *env, jclass, jstring json) {
    if (!running()) return;
    if (!json) {
        engine::Log::error("GameModule.messageFromNative: no text; dropped");
        return;
    }
    auto text = cText(env, json, "GameModule.messageFromNative: the message");
    if (!text) return;
    Call call(env);
    cm_message_from_native(g.module, text->c_str());
}

extern "C" JNIEXPORT void JNICALL Java_casino_module_GameModule_tick(JNIEnv *env, jclass, jdouble seconds) {
    if (!running()) return;
    Call call(env);
    cm_tick(g.module, seconds);
}

extern "C" JNIEXPORT void JNICALL Java_casino_module_GameModule_destroy(JNIEnv *env, jclass) {
    // The flag is acted on by the Call that brings depth back to 0; freeing here would pull the
    // module from under the frames still running.
    if (g.depth > 0) {
        g.destroyPending = true;
        return;
    }
    destroyNow(env);
}
