#pragma once
// The sound output of a Java host: the static methods of org.pavolune.engine.PavoluneAudio
// ("open" with the sample rate and channel count, "setPaused", "close"). The host pulls the mix
// through its native fill method, which calls fillHostAudio: on Android a thread of its own
// writes each block to an AudioTrack; a desktop JVM host plays it as its caller asks.

#include <jni.h>

#include <memory>

#include "engine/services/AudioBackend.h"

namespace engine::jni {

// The output for AudioEngine::useDeviceBackend.
std::unique_ptr<audio::Backend> makeHostAudioOutput();

// Mixes the next `frames` frames of 16-bit interleaved stereo into `buffer` (silence while no
// output is open) and returns the frames written: fewer when the buffer is too small. Any thread.
jint fillHostAudio(JNIEnv* env, jshortArray buffer, jint frames);

}  // namespace engine::jni
