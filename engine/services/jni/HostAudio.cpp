#include "engine/services/jni/HostAudio.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/AudioDecoder.h"
#include "engine/services/AudioMixer.h"
#include "engine/services/jni/JniSupport.h"

namespace engine::jni {
namespace {

constexpr const char* kAudioClass = "org/pavolune/engine/PavoluneAudio";
constexpr StaticMethod kOpen{kAudioClass, "open", "(II)Z"};
constexpr StaticMethod kSetPaused{kAudioClass, "setPaused", "(Z)V"};
constexpr StaticMethod kClose{kAudioClass, "close", "()V"};

// The mixer the host's fill calls pull from; null while no output is open.
struct Feed {
    std::mutex mutex;
    audio::Mixer* mixer = nullptr;
};

Feed& feed() {
    static Feed* f = new Feed();  // never destroyed: the host's thread may call in at exit
    return *f;
}

// Calls a static void or boolean method of the host's audio class; false when it is missing,
// throws or answers false.
bool callHost(const StaticMethod& method, const jvalue* args) {
    JNIEnv* env = getEnv();
    jclass cls = nullptr;
    jmethodID id = nullptr;
    if (!env || !resolve(env, method, cls, id)) return false;
    bool ok = true;
    if (std::string_view(method.signature).back() == 'Z') {
        ok = env->CallStaticBooleanMethodA(cls, id, args) == JNI_TRUE;
    } else {
        env->CallStaticVoidMethodA(cls, id, args);
    }
    if (clearException(env)) {
        log("AudioEngine: the host's %s threw an exception", method.name);
        return false;
    }
    return ok;
}

class HostAudioOutput : public audio::Backend {
public:
    ~HostAudioOutput() override { stop(); }

    bool start(audio::Mixer* mixer) override {
        stop();
        {
            std::lock_guard<std::mutex> lock(feed().mutex);
            feed().mixer = mixer;
        }
        jvalue args[2];
        args[0].i = audio::kSampleRate;
        args[1].i = audio::kChannels;
        open_ = callHost(kOpen, args);
        if (!open_) {
            log("AudioEngine: the host has no sound output; sounds are decoded but not heard");
            detach();
        }
        return open_;
    }

    void stop() override {
        if (!open_) return;
        open_ = false;
        // The host stops pulling before the mixer is let go; a fill already running finishes
        // first (it holds the feed).
        callHost(kClose, nullptr);
        detach();
    }

    void setSuspended(bool suspended) override {
        if (!open_) return;
        jvalue args[1];
        args[0].z = suspended ? JNI_TRUE : JNI_FALSE;
        callHost(kSetPaused, args);
    }

    void advance(double) override {}
    const char* name() const override { return "host"; }

private:
    static void detach() {
        std::lock_guard<std::mutex> lock(feed().mutex);
        feed().mixer = nullptr;
    }
    bool open_ = false;
};

}  // namespace

std::unique_ptr<audio::Backend> makeHostAudioOutput() { return std::make_unique<HostAudioOutput>(); }

jint fillHostAudio(JNIEnv* env, jshortArray buffer, jint frames) {
    if (!buffer || frames <= 0) return 0;
    const auto capacity = static_cast<size_t>(env->GetArrayLength(buffer)) / audio::kChannels;
    const size_t n = std::min(static_cast<size_t>(frames), capacity);
    thread_local std::vector<float> mixed;
    thread_local std::vector<jshort> samples;
    mixed.assign(n * audio::kChannels, 0.f);
    {
        std::lock_guard<std::mutex> lock(feed().mutex);
        if (feed().mixer) feed().mixer->render(mixed.data(), n);
    }
    samples.resize(mixed.size());
    // The mix is within [-1, 1]; full scale is 32768 so that a 16-bit sound at full volume
    // comes out as it went in.
    std::transform(mixed.begin(), mixed.end(), samples.begin(), [](float v) {
        return static_cast<jshort>(std::clamp(std::lrint(v * 32768.f), -32768L, 32767L));
    });
    env->SetShortArrayRegion(buffer, 0, static_cast<jsize>(samples.size()), samples.data());
    return static_cast<jint>(n);
}

}  // namespace engine::jni
