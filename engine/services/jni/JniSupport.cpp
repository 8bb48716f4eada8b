/*
 * Keeps the process's Java VM and does the JNI work for the engine. setJavaVM stores the VM,
 * captures a class loader and installs callThroughJni as the bridge's handler; forgetJavaVM undoes
 * this. Work runs through getEnv, which attaches the calling thread if needed, and through
 * findClass and resolve, which cache what they find. They share one VmState, whose non-recursive
 * mutex must be released before calling a function that locks it or runs Java code. Pending Java
 * exceptions are cleared here rather than passed on to callers.
 */
#include "engine/services/jni/JniSupport.h"

#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/HostBridge.h"

namespace engine::jni {
namespace {

// The mutex guards every other field. The loader and the classes are global references because
// local ones die with the native call or thread that made them, while these are used from many
// threads. Method IDs stay valid as long as their class is loaded, which the references in classes
// ensure.
struct VmState {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    jobject classLoader = nullptr;  // global reference
    jmethodID loadClass = nullptr;
    std::unordered_map<std::string, jclass> classes;  // global references
    std::unordered_map<std::string, jmethodID> methods;  // by class, name and signature
    std::set<std::string> reported;                      // methods whose lookup failed and was logged
};

VmState& vmState() {
    static VmState* s = new VmState();  // never destroyed: native threads may still end later
    return *s;
}

// Detaches a thread this library attached, when the thread ends.
struct AttachedThread {
    // Set only by getEnv after it attached the thread itself. It stays null on Java's own threads,
    // which must not be detached from here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attached;

// Appends the code point as UTF-16.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Code points above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, whose top ten
        // bits (0x3D) give 0xD83D and low ten bits (0x200) give 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// Decodes UTF-8; an invalid or truncated sequence reads as one U+FFFD per byte.
std::u16string utf16Of(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte give the sequence length: 0xE2 starts three bytes. A
        // stray continuation byte such as 0x80 gets 0, which marks it invalid.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // Checked before the loop so that a sequence cut off by the end of the string is never
        // read past it.
        bool valid = length > 0 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by length. It rejects overlong
        // forms: C0 80 decodes to 0, below 0x80, and so reads as two U+FFFD. Surrogate values and
        // anything above 0x10FFFF are rejected as well.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= kSmallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        appendUtf16(out, valid ? c : U'\uFFFD');
        // After an invalid sequence only the lead byte is skipped, so a valid character right
        // behind it is still decoded.
        i += valid ? length : 1;
    }
    return out;
}

// The parameter types of a method signature, one descriptor each; false when it is malformed.
bool parameterTypes(const std::string& signature, std::vector<std::string>& types, char& returnType) {
    // Walks the text between the parentheses. "(Ljava/lang/String;[I)V" gives "Ljava/lang/String;"
    // and "[I", with return type 'V'. Leading '[' marks stay with their element type, and a class
    // name runs to its ';'.
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        size_t start = i;
        while (i < signature.size() && signature[i] == '[') ++i;
        if (i >= signature.size()) return false;
        if (signature[i] == 'L') {
            size_t end = signature.find(';', i);
            if (end == std::string::npos) return false;
            i = end + 1;
        } else {
            ++i;
        }
        types.push_back(signature.substr(start, i - start));
    }
    if (i + 1 >= signature.size()) return false;
    // Only the first character is kept, which is enough to choose the Call function: 'L' and '['
    // both mean an object.
    returnType = signature[i + 1];
    return true;
}

// Runs one bridge call, on whatever thread makes it. Only static methods that take strings are
// supported, and the signature is checked against the arguments first, because JNI itself does not
// check the argument array and a mismatch would be undefined behaviour.
void callThroughJni(const HostCall& call) {
    JNIEnv* env = getEnv();
    if (!env) {
        log("host call %s.%s skipped: no Java VM", call.className.c_str(), call.method.c_str());
        return;
    }
    std::vector<std::string> types;
    char returnType = 'V';
    if (!parameterTypes(call.signature, types, returnType) || types.size() != call.args.size()) {
        log("host call %s.%s skipped: signature %s does not take %zu string argument(s)",
            call.className.c_str(), call.method.c_str(), call.signature.c_str(), call.args.size());
        return;
    }
    for (const auto& t : types) {
        if (t != "Ljava/lang/String;") {
            log("host call %s.%s skipped: signature %s takes a %s", call.className.c_str(),
                call.method.c_str(), call.signature.c_str(), t.c_str());
            return;
        }
    }
    // The frame collects the argument strings and any returned object, so the single PopLocalFrame
    // on each later exit frees them all. Without it they would pile up on a native thread that
    // stays attached. The class is a global reference and outlives the frame.
    if (env->PushLocalFrame(static_cast<jint>(call.args.size()) + 4) != 0) {
        clearException(env);
        log("host call %s.%s skipped: out of local references", call.className.c_str(), call.method.c_str());
        return;
    }
    jclass cls = findClass(env, call.className);
    if (!cls) {
        log("host call skipped: class %s not found", call.className.c_str());
        env->PopLocalFrame(nullptr);
        return;
    }
    jmethodID method = env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str());
    if (!method || clearException(env)) {
        // When method is null the condition stops before its own clearException, so the
        // NoSuchMethodError is still pending and has to be cleared here.
        clearException(env);
        log("host call skipped: method %s.%s %s not found", call.className.c_str(), call.method.c_str(),
            call.signature.c_str());
        env->PopLocalFrame(nullptr);
        return;
    }
    std::vector<jvalue> values(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) values[i].l = newString(env, call.args[i]);
    const jvalue* argv = values.empty() ? nullptr : values.data();
    // JNI has a separate Call function for each return type, and the one used must match the
    // signature even though the result is ignored.
    switch (returnType) {
        case 'V': env->CallStaticVoidMethodA(cls, method, argv); break;
        case 'Z': env->CallStaticBooleanMethodA(cls, method, argv); break;
        case 'B': env->CallStaticByteMethodA(cls, method, argv); break;
        case 'C': env->CallStaticCharMethodA(cls, method, argv); break;
        case 'S': env->CallStaticShortMethodA(cls, method, argv); break;
        case 'I': env->CallStaticIntMethodA(cls, method, argv); break;
        case 'J': env->CallStaticLongMethodA(cls, method, argv); break;
        case 'F': env->CallStaticFloatMethodA(cls, method, argv); break;
        case 'D': env->CallStaticDoubleMethodA(cls, method, argv); break;
        default: env->CallStaticObjectMethodA(cls, method, argv); break;  // the result is dropped
    }
    if (clearException(env)) {
        log("host call %s.%s threw an exception", call.className.c_str(), call.method.c_str());
    }
    env->PopLocalFrame(nullptr);
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    VmState& s = vmState();
    {
        // The lock covers only this store, since getEnv below takes the same mutex through
        // getJavaVM.
        std::lock_guard<std::mutex> lock(s.mutex);
        s.vm = vm;
    }
    JNIEnv* env = getEnv();
    if (env) {
        // The context class loader of this (Java) thread also finds application classes when the
        // lookup happens on a native thread, whose FindClass sees only the system classes.
        jobject loader = nullptr;
        jmethodID loadClass = nullptr;
        jclass threadClass = env->FindClass("java/lang/Thread");
        // Each lookup checks for an exception before the next one starts, because most JNI
        // functions must not be called while one is pending. A failure anywhere leaves loader or
        // loadClass null, and findClass then works without the fallback.
        jclass loaderClass = clearException(env) ? nullptr : env->FindClass("java/lang/ClassLoader");
        if (clearException(env)) loaderClass = nullptr;
        if (threadClass && loaderClass) {
            jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
            jmethodID getLoader = clearException(env) ? nullptr
                : env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
            if (clearException(env)) getLoader = nullptr;
            loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            if (clearException(env)) loadClass = nullptr;
            jobject thread = current && getLoader ? env->CallStaticObjectMethod(threadClass, current) : nullptr;
            if (clearException(env)) thread = nullptr;
            if (thread) {
                loader = env->CallObjectMethod(thread, getLoader);
                if (clearException(env)) loader = nullptr;
                env->DeleteLocalRef(thread);
            }
        }
        std::lock_guard<std::mutex> lock(s.mutex);
        if (loader && loadClass) {
            // The loader arrives as a local reference that ends with this call, so a global one is
            // kept for other threads.
            s.classLoader = env->NewGlobalRef(loader);
            s.loadClass = loadClass;
        }
        if (loader) env->DeleteLocalRef(loader);
        if (threadClass) env->DeleteLocalRef(threadClass);
        if (loaderClass) env->DeleteLocalRef(loaderClass);
    }
    // Installed even when no JNIEnv was available; callThroughJni then asks for one at each call.
    HostBridge::instance().setHandler(callThroughJni);
}

JavaVM* getJavaVM() {
    VmState& s = vmState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.vm;
}

JNIEnv* getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // Threads already known to the VM return here. JNI_EDETACHED alone leads to an attach; any
    // other error, such as an unsupported JNI version, gives null.
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK as void**.
    rc = vm->AttachCurrentThread(&env, nullptr);
#else
    rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (rc != JNI_OK) {
        log("JNI: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // Arms the thread's destructor, which detaches it when the thread ends.
    attached.vm = vm;
    return env;
}

jclass findClass(JNIEnv* env, const std::string& className) {
    VmState& s = vmState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.classes.find(className);
        if (it != s.classes.end()) return it->second;
    }
    // Looked up without the lock, because loading a class can run Java code that calls back into
    // this library. A class that is not found is not cached, so a later call tries again.
    jclass local = env->FindClass(className.c_str());
    if (clearException(env)) local = nullptr;
    if (!local) {
        jobject loader = nullptr;
        jmethodID loadClass = nullptr;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            loader = s.classLoader;
            loadClass = s.loadClass;
        }
        if (loader && loadClass) {
            // ClassLoader.loadClass takes the dotted form: "org/pavolune/engine/PavoluneAudio"
            // becomes "org.pavolune.engine.PavoluneAudio".
            std::string dotted = className;
            for (char& c : dotted) {
                if (c == '/') c = '.';
            }
            jstring name = env->NewStringUTF(dotted.c_str());
            local = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
            if (clearException(env)) local = nullptr;
            env->DeleteLocalRef(name);
        }
    }
    if (!local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard<std::mutex> lock(s.mutex);
    // Two threads may have looked up the same class at once. The first entry wins, the other
    // thread drops its own reference, and both return the same one.
    auto [it, inserted] = s.classes.emplace(className, global);
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
}

std::string toString(JNIEnv* env, jstring value) {
    if (!value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    // Copied before the release, after which chars is no longer valid.
    std::string result(chars);
    env->ReleaseStringUTFChars(value, chars);
    return result;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    // Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes NUL and
    // characters above U+FFFF differently. The result is a local reference that the caller frees.
    const std::u16string text = utf16Of(utf8);
    static_assert(sizeof(char16_t) == sizeof(jchar));
    jstring value = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!value) clearException(env);
    return value;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool resolve(JNIEnv* env, const StaticMethod& method, jclass& cls, jmethodID& id) {
    VmState& s = vmState();
    // Class, name and signature together, so that overloads get separate entries, as in
    // "org/pavolune/engine/PavoluneAudio.close()V".
    const std::string key = std::string(method.className) + "." + method.name + method.signature;
    cls = findClass(env, method.className);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (auto it = s.methods.find(key); cls && it != s.methods.end()) {
            id = it->second;
            return true;
        }
    }
    id = cls ? env->GetStaticMethodID(cls, method.name, method.signature) : nullptr;
    if (clearException(env)) id = nullptr;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (id) {
        s.methods.emplace(key, id);
        return true;
    }
    // insert reports true only the first time a key is added, which limits the log to one line per
    // method. The lookup itself is repeated on each call until it succeeds.
    if (s.reported.insert(key).second) {
        log("JNI: the host has no %s %s", key.c_str(), cls ? "method" : "class");
    }
    return false;
}

void forgetJavaVM() {
    // The handler goes first, so that the bridge stops routing new calls here before the state is
    // cleared. From then on getEnv returns null.
    HostBridge::instance().setHandler(nullptr);
    VmState& s = vmState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.vm = nullptr;
    s.classLoader = nullptr;
    s.loadClass = nullptr;
    s.classes.clear();
    s.methods.clear();
    s.reported.clear();
}

}  // namespace engine::jni
