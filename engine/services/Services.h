#pragma once
// The per-frame and shutdown duties of the services, for the frame loop and the runners.

namespace engine::services {

// Once a frame on the game thread: delivers finished HTTP requests, advances recorded sound.
void frame(float dt);
// The program is ending: aborts requests in flight, saves unflushed settings, closes the sound.
void shutdown();

}  // namespace engine::services
