/*
 * Turns a ShaderKind into a linked GL program. The kind picks a vertex and a fragment source,
 * compile makes a shader object of each, and buildShaderProgram links them with fixed attribute
 * slots and hands back the program with its uniform locations. Building needs a current GL
 * context, and a successful build leaves its program bound.
 */
#include "engine/render/Shaders.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// u_projection holds the scale in xy and the offset in zw, so no matrix is needed: with scale
// 2/480 and offset -1, x = 240 becomes 0, the middle of clip space.
const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Has no a_color and no v_color, so no colour is fetched or interpolated; it must be paired with a
// fragment source that reads none.
const char* kUntintedVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* kUntintedFragment = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* kTexturedFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const char* kColoredFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_color;
}
)";

// Scales all four channels by the texel's alpha, which keeps a premultiplied colour premultiplied:
// (0.5, 0.5, 0.5, 0.5) at alpha 0.5 gives 0.25 in each.
const char* kAlphaTextureFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a;
}
)";

const char* kindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Textured: return "textured";
        case ShaderKind::Colored: return "colored";
        case ShaderKind::AlphaTexture: return "alpha-texture";
        case ShaderKind::TexturedUntinted: return "untinted";
    }
    return "?";
}

GLuint compile(GLenum type, const char* source, ShaderKind kind) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {0};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        log("renderer: the %s %s shader does not compile: %s", kindName(kind),
            type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool buildShaderProgram(ShaderKind kind, ShaderProgram& out) {
    const char* vertex = kVertexSource;
    const char* fragment = kTexturedFragment;
    if (kind == ShaderKind::Colored) fragment = kColoredFragment;
    if (kind == ShaderKind::AlphaTexture) fragment = kAlphaTextureFragment;
    if (kind == ShaderKind::TexturedUntinted) {
        vertex = kUntintedVertexSource;
        fragment = kUntintedFragment;
    }

    GLuint vs = compile(GL_VERTEX_SHADER, vertex, kind);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, kind) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings count only from the next link, so they come before glLinkProgram. A name the
    // sources lack, such as a_color in the untinted pair, is simply ignored.
    glBindAttribLocation(program, kAttribPosition, "a_position");
    glBindAttribLocation(program, kAttribColor, "a_color");
    glBindAttribLocation(program, kAttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {0};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        log("renderer: the %s program does not link: %s", kindName(kind), info);
        glDeleteProgram(program);
        return false;
    }
    // Written only after a good link, so a failed build leaves the caller's struct as it was.
    out.program = program;
    out.projection = glGetUniformLocation(program, "u_projection");
    out.sampler = glGetUniformLocation(program, "u_texture");
    glUseProgram(program);
    // glUniform1i writes to the program in use, hence glUseProgram first. The Colored program has
    // no sampler, so its location is -1 and is skipped.
    if (out.sampler >= 0) glUniform1i(out.sampler, 0);
    return true;
}

void destroyShaderProgram(ShaderProgram& program) {
    if (program.program) glDeleteProgram(program.program);
    program = ShaderProgram{};
}

}  // namespace engine
