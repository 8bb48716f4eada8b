// The native side of the Java host: the library load, the renderer's native init, and the frame,
// input and lifecycle calls of the host's GL view (class com.zelvaro.pavolune.PavoluneNative).
//
// All of these run on the host's GL thread, which is the game thread.

#include <jni.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Launch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Services.h"
#include "engine/services/jni/HostAssets.h"
#include "engine/services/jni/HostAudio.h"
#include "engine/services/jni/JniSupport.h"

#if !defined(__ANDROID__)
#include "engine/platform/headless/HeadlessGL.h"
#endif

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

struct HostState {
    // Set on the GL thread, read by nativeConfigure on the host's UI thread.
    std::atomic<bool> configured = false;
    std::atomic<bool> launched = false;
#if defined(__ANDROID__)
    // The GL view made its context current before calling in; the renderer draws into it.
    std::unique_ptr<engine::Renderer> renderer;
#else
    // A desktop JVM has no GL view: the frame is drawn offscreen.
    std::unique_ptr<engine::HeadlessGL> gl;
#endif
};

HostState& host() {
    static HostState state;
    return state;
}

bool configure(const std::vector<std::string>& args) {
    // An activity made again (a configuration change) finds the game running on the GL thread:
    // its services stay as they are.
    if (host().launched) {
        engine::log("host options ignored: the game is running");
        return true;
    }
    engine::platform::ParseResult parsed = engine::platform::parseCommandLine(args);
    if (!parsed.ok) {
        engine::log("host options rejected: %s", parsed.error.c_str());
        return false;
    }
    std::string error;
    if (!engine::platform::configureServices(parsed.options, error)) {
        engine::log("host options rejected: %s", error.c_str());
        return false;
    }
    // The assets come from the host (the APK's), unless the options name a folder.
    if (parsed.options.assets.empty()) engine::FileUtils::instance().setAssetSource(engine::jni::makeHostAssetSource());
    host().configured = true;
    return true;
}

// Makes (or, after a lost context, remakes) the GL side; false when there is no usable GL.
bool prepareGL(int width, int height, bool again) {
    HostState& s = host();
    engine::Director& director = engine::Director::instance();
#if defined(__ANDROID__)
    if (!s.renderer) {
        s.renderer = std::make_unique<engine::Renderer>();
        if (!s.renderer->initGL()) {
            s.renderer.reset();
            return false;
        }
        director.setRenderer(s.renderer.get());
        director.setFrameFramebuffer(0);
    }
    (void)again;
    director.setFrameSize(width, height);
    return true;
#else
    if (again && s.gl) return s.gl->recreateContext();
    s.gl = std::make_unique<engine::HeadlessGL>();
    if (!s.gl->init(width, height)) {
        s.gl.reset();
        return false;
    }
    (void)director;
    return true;
#endif
}

void resize(int width, int height) {
    HostState& s = host();
    if (!s.launched || width <= 0 || height <= 0) return;
#if defined(__ANDROID__)
    engine::Director::instance().setFrameSize(width, height);
#else
    if (s.gl) s.gl->resize(width, height);
#endif
}

void nativeInit(int width, int height) {
    HostState& s = host();
    if (!s.configured) configure({});
    if (!s.launched) {
        if (!prepareGL(width, height, false)) {
            engine::log("native init: no GL context");
            return;
        }
        engine::InputDispatcher::instance().install();
        engine::AudioEngine::instance().useDeviceBackend(engine::jni::makeHostAudioOutput);
        std::string error;
        if (!engine::platform::startGame(width, height, "", error)) {
            engine::log("native init: %s", error.c_str());
            return;
        }
        s.launched = true;
        return;
    }
    // The surface was made again (its GL context was lost): the game keeps its scene and state.
    if (!prepareGL(width, height, true)) {
        engine::log("native init: no GL context");
        return;
    }
    engine::platform::callNativeInit(width, height);
}

std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    if (!array) return out;
    const jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto* item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(engine::jni::toString(env, item));
        if (item) env->DeleteLocalRef(item);
    }
    return out;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { engine::jni::forgetJavaVM(); }

// Options in the command line's words ("--data DIR", "--lang fr", "--analytics-endpoint URL").
JNIEXPORT jboolean JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeConfigure(JNIEnv* env, jclass,
                                                                                   jobjectArray args) {
    return configure(toStrings(env, args)) ? JNI_TRUE : JNI_FALSE;
}

// The device language as the host reports it (two letters).
JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeSetDeviceLanguage(JNIEnv* env, jclass,
                                                                                       jstring code) {
    engine::device::setHostLanguage(engine::jni::toString(env, code));
}

// The renderer's native init: each time the GL surface is created.
JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeInit(JNIEnv*, jclass, jint width,
                                                                          jint height) {
    nativeInit(static_cast<int>(width), static_cast<int>(height));
}

// The surface took another size without being made again.
JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeResize(JNIEnv*, jclass, jint width,
                                                                            jint height) {
    resize(static_cast<int>(width), static_cast<int>(height));
}

// One frame.
JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeRender(JNIEnv*, jclass) {
    if (!host().launched) return;
    engine::Director& director = engine::Director::instance();
    engine::services::frame(director.isAnimating() ? kFrameSeconds : 0.0f);
    director.mainLoop(kFrameSeconds);
}

// Touches in frame pixels, origin top left.
JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                  jfloat x, jfloat y) {
    engine::InputDispatcher::instance().postTouch(engine::TouchPhase::Began, x, y, static_cast<int>(id));
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    engine::InputDispatcher::instance().postTouch(engine::TouchPhase::Moved, x, y, static_cast<int>(id));
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    engine::InputDispatcher::instance().postTouch(engine::TouchPhase::Ended, x, y, static_cast<int>(id));
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                   jfloat x, jfloat y) {
    engine::InputDispatcher::instance().postTouch(engine::TouchPhase::Cancelled, x, y, static_cast<int>(id));
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeKeyBack(JNIEnv*, jclass) {
    engine::InputDispatcher::instance().postBack();
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeAccelerometer(JNIEnv*, jclass, jfloat x,
                                                                                   jfloat y, jfloat z) {
    engine::InputDispatcher::instance().postAcceleration(x, y, z);
}

// Called on the GL thread just before the view stops drawing: the app goes to the background
// now, not at the next frame (which only comes after the return). The sound output pauses too,
// so nothing is mixed or played while the app is away.
JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeOnPause(JNIEnv*, jclass) {
    engine::InputDispatcher::instance().postEnterBackground();
    engine::InputDispatcher::instance().deliver();
    engine::AudioEngine::instance().pauseAll();
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeOnResume(JNIEnv*, jclass) {
    engine::AudioEngine::instance().resumeAll();
    engine::InputDispatcher::instance().postEnterForeground();
}

// The host is closing the game: the scenes end and the settings are saved.
JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneNative_nativeEnd(JNIEnv*, jclass) {
    HostState& s = host();
    if (s.launched) engine::platform::endGame();
    s.launched = false;
    engine::platform::closeServices();
}

}  // extern "C"
