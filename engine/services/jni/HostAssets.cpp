/*
 * Serves packaged assets by calling two static Java methods on the host, one that tests a name and
 * one that returns the bytes. Each call gets the thread's JNIEnv, resolves its method, passes the
 * name as a Java string and clears any Java exception, so a failure reads as a missing asset. No
 * state changes between calls.
 */
#include "engine/services/jni/HostAssets.h"

#include "engine/base/Log.h"
#include "engine/services/jni/JniSupport.h"

namespace engine::jni {
namespace {

constexpr StaticMethod kExists{"org/pavolune/engine/PavoluneAssets", "exists", "(Ljava/lang/String;)Z"};
constexpr StaticMethod kRead{"org/pavolune/engine/PavoluneAssets", "read", "(Ljava/lang/String;)[B"};

class HostAssetSource : public AssetSource {
public:
    const std::string& root() const override { return root_; }

    bool exists(const std::string& name) const override {
        JNIEnv* env = getEnv();
        jclass cls = nullptr;
        jmethodID method = nullptr;
        if (!env || !resolve(env, kExists, cls, method)) return false;
        jstring text = newString(env, name);
        if (!text) return false;
        const jboolean found = env->CallStaticBooleanMethod(cls, method, text);
        // The local reference is freed at once, because on an attached native thread it would
        // otherwise last until the thread detaches. DeleteLocalRef is allowed while an exception
        // is pending.
        env->DeleteLocalRef(text);
        if (clearException(env)) {
            log("host assets: looking for %s failed", name.c_str());
            return false;
        }
        return found == JNI_TRUE;
    }

    std::optional<std::vector<uint8_t>> read(const std::string& name) const override {
        JNIEnv* env = getEnv();
        jclass cls = nullptr;
        jmethodID method = nullptr;
        if (!env || !resolve(env, kRead, cls, method)) return std::nullopt;
        jstring text = newString(env, name);
        if (!text) return std::nullopt;
        auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(cls, method, text));
        env->DeleteLocalRef(text);
        if (clearException(env)) {
            // Out of memory for a large file, most likely; the caller logs the missing file.
            log("host assets: reading %s failed", name.c_str());
            bytes = nullptr;
        }
        // A null array means no such asset; an empty array gives an empty vector, so an empty file
        // still counts as found.
        if (!bytes) return std::nullopt;
        std::vector<uint8_t> data(static_cast<size_t>(env->GetArrayLength(bytes)));
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(data.size()), reinterpret_cast<jbyte*>(data.data()));
        env->DeleteLocalRef(bytes);
        return data;
    }

    // Packaged assets never change while the app runs.
    std::optional<std::string> version(const std::string& name) const override {
        // The full path itself serves as the version, so it stays the same for a given name.
        if (!exists(name)) return std::nullopt;
        return root_ + name;
    }

private:
    std::string root_ = "/android_asset/";
};

}  // namespace

std::unique_ptr<AssetSource> makeHostAssetSource() { return std::make_unique<HostAssetSource>(); }

}  // namespace engine::jni
