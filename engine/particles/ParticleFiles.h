#pragma once
// Particle files as read: each is parsed once and kept while its bytes stay the same, so that a
// second system from a file (a burst at every pop) reads the file but parses nothing. A picture
// embedded in a file is decoded once too and kept in the texture cache under the key below, so
// that removeAllTextures forgets it like any other texture.

#include <string>

#include "engine/particles/PlistReader.h"

namespace engine {

struct ParticleFile {
    PlistValue root;  // a dictionary
    std::string dir;  // the file's folder, where a texture named by the file is looked for first
};

// The parsed file, or null (after one log line naming the file and a "missing" trace event) when
// it is missing, malformed or not a dictionary. Valid until the next call for the same name.
const ParticleFile* readParticleFile(const std::string& plistFile);

// The texture cache's key of the picture embedded in a particle file.
std::string embeddedTextureKey(const std::string& plistFile);

}  // namespace engine
