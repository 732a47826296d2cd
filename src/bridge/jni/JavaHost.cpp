/*
 * Carries calls from the module out to static methods of the host's Java classes. init caches the
 * VM and the reflection handles, setActivity holds the activity, and sendMessage and
 * autorotateSetting serve as callbacks of the module's config. A callback gets a JNIEnv for its
 * thread, opens a local reference frame, looks up class and method, makes the call and clears
 * whatever was thrown. The shared state g must have been filled by init before a callback runs.
 */
#include "bridge/jni/JavaHost.h"

#include <cstring>
#include <string_view>

#include "bridge/jni/Utf16.h"
#include "engine/Log.h"

namespace bridge {

namespace {

constexpr const char *kMessageClass = "com/oxbel/bridge/NotificationMessageCenter";
constexpr const char *kMessageMethod = "messageFromPlexa";
constexpr const char *kMessageSignature = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char *kRotationClass = "com/rududizuzi/RotationLockUtil";
constexpr const char *kRotationMethod = "GetAutorotateSetting";
constexpr jint kStaticModifier = 0x0008; // java.lang.reflect.Modifier.STATIC

// Handles looked up once by init and reused for searching a host class. The method IDs are no
// references and need no release, while intType is a global reference.
struct Reflection {
    jclass intType = nullptr; // Integer.TYPE
    jmethodID getMethods = nullptr, isInstance = nullptr, isPrimitive = nullptr;
    jmethodID methodName = nullptr, methodModifiers = nullptr, methodReturnType = nullptr,
              methodParameterTypes = nullptr;
};

struct State {
    JavaVM *vm = nullptr;
    jobject activity = nullptr;
    Reflection reflect;
    // A host class or method that is not there is reported once and then no longer looked for.
    bool messageMissing = false;
    bool rotationMissing = false;
};
State g;

// Turns the slashed name that FindClass takes into the dotted form for log lines:
// "java/lang/Class" becomes "java.lang.Class".
std::string dotted(const char *cls) {
    std::string s = cls;
    for (char &c : s)
        if (c == '/') c = '.';
    return s;
}

// The JNIEnv of this thread, attaching the thread for the length of one call when it has none.
class EnvScope {
public:
    EnvScope() {
        // Without a VM, or when GetEnv or the attaching fails, env() stays null, and callers have
        // to check for that.
        if (!g.vm) return;
        void *env = nullptr;
        jint r = g.vm->GetEnv(&env, JNI_VERSION_1_6);
        // Android's jni.h declares the first parameter of AttachCurrentThread as JNIEnv**, the
        // JDK's as void**, hence the two forms.
        if (r == JNI_EDETACHED) {
#ifdef __ANDROID__
            r = g.vm->AttachCurrentThread(reinterpret_cast<JNIEnv **>(&env), nullptr);
#else
            r = g.vm->AttachCurrentThread(&env, nullptr);
#endif
            // Remembered only by the scope that did the attaching. A nested scope on the same
            // thread finds it attached already and leaves it so, because detaching there would
            // invalidate the outer scope's env.
            attached_ = r == JNI_OK;
        }
        if (r == JNI_OK) env_ = static_cast<JNIEnv *>(env);
    }
    ~EnvScope() {
        if (attached_) g.vm->DetachCurrentThread();
    }
    EnvScope(const EnvScope &) = delete;
    EnvScope &operator=(const EnvScope &) = delete;
    JNIEnv *env() const { return env_; }

private:
    JNIEnv *env_ = nullptr;
    bool attached_ = false;
};

// Local references made by one call are dropped when it returns, however deep the host's
// re-entry into the module goes.
class LocalFrame {
public:
    // PushLocalFrame leaves an OutOfMemoryError pending when it fails. It is cleared here, and
    // ok() tells the caller to give up; no frame is popped then.
    LocalFrame(JNIEnv *env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {
        if (!ok_) env->ExceptionClear();
    }
    ~LocalFrame() {
        if (ok_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame &) = delete;
    LocalFrame &operator=(const LocalFrame &) = delete;
    bool ok() const { return ok_; }

private:
    JNIEnv *env_;
    bool ok_;
};

// Text of a throwable through its own toString. That method may throw too, in which case the fixed
// wording is used. The caller must have cleared the first exception, since these JNI calls may not
// be made with one pending.
std::string describe(JNIEnv *env, jthrowable t) {
    jclass cls = env->GetObjectClass(t);
    jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    jstring text = toString ? static_cast<jstring>(env->CallObjectMethod(t, toString)) : nullptr;
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "an exception";
    }
    return JavaHost::toUtf8(env, text).value_or("an exception");
}

// Clears a pending exception, logging it as thrown by `what`; true when there was one.
bool clearException(JNIEnv *env, const std::string &what) {
    if (!env->ExceptionCheck()) return false;
    // The throwable is fetched before the clearing, which would otherwise lose it, and described
    // after it.
    jthrowable t = env->ExceptionOccurred();
    env->ExceptionClear();
    engine::Log::error(what + " threw " + (t ? describe(env, t) : std::string("an exception")));
    return true;
}

// Looks the class up and, on failure, sets the caller's flag. Nothing resets the flag, so that
// kind of call stays off for later modules in the process too.
jclass findHostClass(JNIEnv *env, const char *cls, bool &missing) {
    jclass c = env->FindClass(cls);
    if (c) return c;
    env->ExceptionClear();
    missing = true;
    engine::Log::error("host class " + dotted(cls) + " not found; its calls are skipped");
    return nullptr;
}

bool sameText(JNIEnv *env, jstring s, const char *ascii) {
    auto text = JavaHost::toUtf8(env, s);
    return text && *text == ascii;
}

// The public static int method `name` of `cls` taking one parameter that accepts `arg`: the host
// declares the parameter as its own activity type, so no fixed signature fits every host.
jmethodID findStaticIntMethodFor(JNIEnv *env, jclass cls, const char *name, jobject arg) {
    const Reflection &r = g.reflect;
    // Frees the method array on every way out. The returned jmethodID is not a reference and
    // outlives the frame.
    LocalFrame frame(env, 16);
    if (!frame.ok()) return nullptr;
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, r.getMethods));
    if (!methods || env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    const jsize n = env->GetArrayLength(methods);
    for (jsize i = 0; i < n; ++i) {
        // One round makes up to five local references: method, name, return type, parameter array
        // and parameter type. Without a frame of its own per round, a class with 200 methods could
        // pile up 1000 of them.
        LocalFrame each(env, 8);
        if (!each.ok()) return nullptr;
        // Checks and clears in one step, so that the next JNI call starts without a pending
        // exception. A throw ends the whole search rather than skipping one method.
        auto failed = [env] {
            if (!env->ExceptionCheck()) return false;
            env->ExceptionClear();
            return true;
        };
        jobject m = env->GetObjectArrayElement(methods, i);
        if (failed()) return nullptr;
        if (!m) continue;
        auto mname = static_cast<jstring>(env->CallObjectMethod(m, r.methodName));
        if (failed()) return nullptr;
        if (!mname || !sameText(env, mname, name)) continue;
        const jint modifiers = env->CallIntMethod(m, r.methodModifiers);
        if (failed()) return nullptr;
        if ((modifiers & kStaticModifier) == 0) continue;
        jobject ret = env->CallObjectMethod(m, r.methodReturnType);
        if (failed()) return nullptr;
        // int.class is a single object in the JVM, so identity is enough; a method returning
        // Integer has another class and is passed over.
        if (!env->IsSameObject(ret, r.intType)) continue;
        auto params = static_cast<jobjectArray>(env->CallObjectMethod(m, r.methodParameterTypes));
        if (failed()) return nullptr;
        if (!params || env->GetArrayLength(params) != 1) continue;
        jobject p = env->GetObjectArrayElement(params, 0);
        if (failed() || !p) return nullptr;
        // With an activity, the parameter type must accept that object, so a supertype fits as
        // well. Without one, null will be passed, which fits any parameter that is not primitive.
        const bool fits =
            arg ? env->CallBooleanMethod(p, r.isInstance, arg) : !env->CallBooleanMethod(p, r.isPrimitive);
        if (failed()) return nullptr;
        // The first fit wins; getMethods promises no order, so which of several fitting overloads
        // is taken is not fixed.
        if (fits) return env->FromReflectedMethod(m);
    }
    return nullptr;
}

} // namespace

// Called from JNI_OnLoad. On false the library load is refused, so the other methods may count on
// g being filled.
bool JavaHost::init(JavaVM *vm, JNIEnv *env) {
    g.vm = vm;
    Reflection &r = g.reflect;
    jclass classClass = env->FindClass("java/lang/Class");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    jclass integerClass = env->FindClass("java/lang/Integer");
    if (!classClass || !methodClass || !integerClass) {
        env->ExceptionClear();
        return false;
    }
    jfieldID type = env->GetStaticFieldID(integerClass, "TYPE", "Ljava/lang/Class;");
    jobject intType = type ? env->GetStaticObjectField(integerClass, type) : nullptr;
    r.getMethods = env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    r.isInstance = env->GetMethodID(classClass, "isInstance", "(Ljava/lang/Object;)Z");
    r.isPrimitive = env->GetMethodID(classClass, "isPrimitive", "()Z");
    r.methodName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
    r.methodModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
    r.methodReturnType = env->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
    r.methodParameterTypes = env->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    if (env->ExceptionCheck() || !intType || !r.getMethods || !r.isInstance || !r.isPrimitive || !r.methodName ||
        !r.methodModifiers || !r.methodReturnType || !r.methodParameterTypes) {
        env->ExceptionClear();
        return false;
    }
    // A local reference ends with the native call that made it, and intType is compared much
    // later, so it is promoted to a global one.
    r.intType = static_cast<jclass>(env->NewGlobalRef(intType));
    env->DeleteLocalRef(intType);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(methodClass);
    env->DeleteLocalRef(integerClass);
    return r.intType != nullptr;
}

// Each global reference keeps its object from being collected, so the previous one is deleted
// before it is replaced. Left undeleted, it would keep an old activity in memory.
void JavaHost::setActivity(JNIEnv *env, jobject activity) {
    if (g.activity) env->DeleteGlobalRef(g.activity);
    g.activity = activity ? env->NewGlobalRef(activity) : nullptr;
}

void JavaHost::sendMessage(void *, const char *json) {
    if (g.messageMissing || !json) return;
    // Declared before the LocalFrame so that it is destroyed after it: the frame must be popped
    // while the thread is still attached.
    EnvScope scope;
    JNIEnv *env = scope.env();
    if (!env) {
        engine::Log::error("message to the host dropped: no Java environment on this thread");
        return;
    }
    LocalFrame frame(env, 8);
    if (!frame.ok()) return;
    jclass cls = findHostClass(env, kMessageClass, g.messageMissing);
    if (!cls) return;
    const std::string where = "host method " + dotted(kMessageClass) + "." + kMessageMethod;
    jmethodID method = env->GetStaticMethodID(cls, kMessageMethod, kMessageSignature);
    if (!method) {
        env->ExceptionClear();
        g.messageMissing = true;
        engine::Log::error(where + "(String) -> String not found; messages to the host are skipped");
        return;
    }
    jstring text = toJava(env, json);
    if (!text) {
        clearException(env, "making the message text");
        return;
    }
    env->CallStaticObjectMethod(cls, method, text); // its answer is not used
    // A throw by the host ends here. Left pending, it would spoil the next JNI call or surface in
    // the Java code that called into the module.
    clearException(env, where);
}

// Answers 0, which counts as off, whenever the host can't be asked or throws; otherwise the host's
// number is passed on unchanged.
int JavaHost::autorotateSetting(void *) {
    if (g.rotationMissing) return 0;
    EnvScope scope;
    JNIEnv *env = scope.env();
    if (!env) return 0;
    LocalFrame frame(env, 8);
    if (!frame.ok()) return 0;
    jclass cls = findHostClass(env, kRotationClass, g.rotationMissing);
    if (!cls) return 0;
    const std::string where = "host method " + dotted(kRotationClass) + "." + kRotationMethod;
    // The search takes g.activity as the argument and the call below passes the same one, so the
    // method found accepts it, null included.
    jmethodID method = findStaticIntMethodFor(env, cls, kRotationMethod, g.activity);
    if (!method) {
        g.rotationMissing = true;
        engine::Log::error(where + "(activity) -> int not found; auto-rotation counts as off");
        return 0;
    }
    jint answer = env->CallStaticIntMethod(cls, method, g.activity);
    if (clearException(env, where)) return 0;
    return answer;
}

std::optional<std::string> JavaHost::toUtf8(JNIEnv *env, jstring text) {
    if (!text) return std::nullopt;
    // Counts UTF-16 units, not characters: a character outside the BMP counts as two.
    const jsize n = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(n), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // GetStringRegion copies into our buffer, so there is nothing to release afterwards.
    if (n > 0) env->GetStringRegion(text, 0, n, reinterpret_cast<jchar *>(units.data()));
    return utf16ToUtf8(units);
}

jstring JavaHost::toJava(JNIEnv *env, const char *utf8) {
    // Null text becomes an empty Java string. NewString takes a length, so no terminator is
    // needed; it returns null with an exception pending when memory runs out, and the caller has
    // to clear that.
    std::u16string units = utf8ToUtf16(utf8 ? std::string_view(utf8) : std::string_view());
    return env->NewString(reinterpret_cast<const jchar *>(units.data()), static_cast<jsize>(units.size()));
}

} // namespace bridge
