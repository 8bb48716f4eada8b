// The pavolune program: a window, or the scripted headless player (see --help).
#include "engine/platform/Runner.h"

int main(int argc, char** argv) { return engine::platform::runMain(argc, argv); }
