#pragma once
// The demo's application delegate: runs the demo scene; leaving and returning pause and resume
// the frame loop and the sounds.

#include "engine/scene/Application.h"

namespace engine::demo {

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace engine::demo
