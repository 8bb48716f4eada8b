#pragma once
// The application delegate: the launch, and the app leaving for and returning from the
// background. It holds no state of its own.

#include "engine/scene/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // In order: the scene hooks, "Scale_Ratio" = 1.0 and "Ad_Gravity_Bottom" = true (each
    // flushed), the launch language (told to the host), then the splash as the first scene.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music and every effect.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and resumes the music and the effects.
    void applicationWillEnterForeground() override;
};
