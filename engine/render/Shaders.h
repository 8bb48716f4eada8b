#pragma once
// The renderer's GLSL ES programs: one per ShaderKind, sharing one vertex layout
// (position in points, colour as normalised bytes, texture coordinates).

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

// Attribute locations bound before linking, the same in every program.
inline constexpr uint32_t kAttribPosition = 0;
inline constexpr uint32_t kAttribColor = 1;
inline constexpr uint32_t kAttribTexCoord = 2;

struct ShaderProgram {
    uint32_t program = 0;
    int projection = -1;  // vec4: scale x, scale y, offset x, offset y
    int sampler = -1;
};

// Compiles and links the program of this kind; false (with a log line) when the driver refuses.
bool buildShaderProgram(ShaderKind kind, ShaderProgram& out);
void destroyShaderProgram(ShaderProgram& program);

}  // namespace engine
