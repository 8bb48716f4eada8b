// The native method of the engine's sound output class (org.pavolune.engine.PavoluneAudio): the
// host's thread asks for each block of the mix.

#include <jni.h>

#include "engine/services/jni/HostAudio.h"

extern "C" JNIEXPORT jint JNICALL Java_org_pavolune_engine_PavoluneAudio_nativeFill(JNIEnv* env, jclass,
                                                                                   jshortArray buffer,
                                                                                   jint frames) {
    return engine::jni::fillHostAudio(env, buffer, frames);
}
