#pragma once
// The renderer's native init: the way in each time the GL surface is created.
//
// First start: the director gets the device frame, the application delegate is created and the
// application runs, which calls did finish launching. Later calls mean the GL context was lost
// and made again: the renderer reloads its GL objects and state; the running scene and all game
// state stay, and no second delegate is made.
//
// Installed as the platform's native init from a static initialiser, so the desktop window, the
// headless runner and the Java host all launch the game the same way.

namespace nativeinit {

// A native init after every scene was ended (the program or a test starting the game again in
// one process) is a first start again.
void rendererNativeInit(int frameWidth, int frameHeight);

}  // namespace nativeinit
