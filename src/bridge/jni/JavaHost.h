#pragma once
#include <jni.h>

#include <optional>
#include <string>

namespace bridge {

// The calls from the module into the host's Java classes. Each finds the host class afresh,
// catches and logs what the host throws, and skips (logging once) a class or method that isn't there.
class JavaHost {
public:
    // Keeps the VM and the core classes the calls need; false when one is missing.
    static bool init(JavaVM *vm, JNIEnv *env);
    // The activity handed to the rotation query (a global reference is kept; null clears it).
    static void setActivity(JNIEnv *env, jobject activity);

    // cm_config callbacks.
    static void sendMessage(void *user, const char *json);
    static int autorotateSetting(void *user);

    // Text across the bridge, converted through UTF-16 (null for a null string).
    static std::optional<std::string> toUtf8(JNIEnv *env, jstring text);
    static jstring toJava(JNIEnv *env, const char *utf8);
};

} // namespace bridge
