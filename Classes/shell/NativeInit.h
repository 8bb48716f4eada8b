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

void rendererNativeInit(int frameWidth, int frameHeight);
// True once the first start has run.
bool launched();
// Forgets the delegate, so that the next native init is a first start again (tests that launch
// the game several times in one process).
void forgetLaunch();

}  // namespace nativeinit
