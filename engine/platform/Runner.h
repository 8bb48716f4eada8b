#pragma once
// The program: parses the command line, sets up the services, creates the GL context (a window,
// or the headless renderer), runs the game's launch and plays.
//
// Exit status: 0 done, 1 a failure at run time (no GL context, a screenshot that could not be
// written), 2 a usage error (a bad option, an unknown --start scene, a bad script line).

#include <string>

#include "engine/platform/CommandLine.h"
#include "engine/platform/Launch.h"

namespace engine::platform {

int runMain(int argc, char** argv);

}  // namespace engine::platform
