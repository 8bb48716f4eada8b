#pragma once
// The particle effects' designs: every numeric key of the particle-designer format.

#include <map>
#include <string>

namespace assetgen::particles {

struct Emitter {
    std::map<std::string, double> values;
};

// The named design on top of the defaults; throws for an unknown name.
Emitter preset(const std::string& name);

}  // namespace assetgen::particles
