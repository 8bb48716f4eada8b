// The host's JNI bridge class (com.zelvaro.pavolune.PavoluneBridge): the native methods the host
// calls on its own thread.

#include <jni.h>

#include "bridges/HostNatives.h"
#include "engine/services/jni/JniSupport.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneBridge_ScaleMyView(JNIEnv* env, jclass, jstring text) {
    hostnatives::ScaleMyView(engine::jni::toString(env, text));
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneBridge_isAdColonyAdAvailable(JNIEnv*, jclass) {
    hostnatives::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneBridge_AdColonyVideoShown(JNIEnv*, jclass) {
    hostnatives::AdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_com_zelvaro_pavolune_PavoluneBridge_CPPNativeCallHandler(JNIEnv* env, jclass,
                                                                                    jstring message) {
    hostnatives::CPPNativeCallHandler(engine::jni::toString(env, message));
}

}  // extern "C"
