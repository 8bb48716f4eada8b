#pragma once
// The Java VM the library runs in: thread attachment, class lookup and host calls through JNI.
//
// A library loaded by a JVM calls setJavaVM from its JNI_OnLoad. From then on the host bridge
// makes its calls through JNI: the calling thread is attached when needed (and detached when it
// ends), the class is looked up by name (also through the class loader of the loading thread,
// which finds application classes from native threads), and a missing class or method skips the
// call with one log line.

#include <jni.h>

#include <string>

namespace engine::jni {

// Remembers the VM and routes the host bridge through it. Call on a Java thread (JNI_OnLoad).
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();
// The JNIEnv of the calling thread, attaching it to the VM when needed; null without a VM.
JNIEnv* getEnv();
// A global reference to the class (slash form), or null with the pending exception cleared.
jclass findClass(JNIEnv* env, const std::string& className);
// Converts a Java string to UTF-8 (null reads as empty).
std::string toString(JNIEnv* env, jstring value);
// A Java string of UTF-8 text (an invalid byte reads as U+FFFD); null when out of memory.
jstring newString(JNIEnv* env, const std::string& utf8);
// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env);

// A static method of a host class, named as JNI names it.
struct StaticMethod {
    const char* className;  // slash form
    const char* name;
    const char* signature;
};
// Looks the class and the method up (once; later calls reuse them). False when the host lacks
// either: the first failure of each method is logged.
bool resolve(JNIEnv* env, const StaticMethod& method, jclass& cls, jmethodID& id);
// Drops the VM: the host bridge goes back to its recorder (the VM is unloading).
void forgetJavaVM();

}  // namespace engine::jni
