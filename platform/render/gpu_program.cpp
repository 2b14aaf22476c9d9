/*
 * Turns a vertex and a fragment source into one linked program, reporting compile or link logs
 * through an optional string. Build compiles both stages behind a version header chosen for the
 * current context, links them and records the context generation with the id. Use and Uniform rely
 * on that id, so Build must succeed first and the same context must still be current.
 */
#include "platform/render/gpu_program.h"

#include <vector>

#include "platform/render/gl_api.h"

namespace platform::detail {
namespace {

// The version line decides the language: the bodies are the same for both.
const char* Header() {
    return GpuIsEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                     : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

std::string InfoLog(GLuint aObject, bool aProgram) {
    GLint length = 0;
    if (aProgram) {
        glGetProgramiv(aObject, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(aObject, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminator. At least one zero byte is kept, so an empty log
    // still reads as a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (aProgram) {
        glGetProgramInfoLog(aObject, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(aObject, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum aStage, const char* aSource, std::string_view aName, std::string* aError) {
    const GLuint shader = glCreateShader(aStage);
    // GL joins the two strings in order; the header goes first because a version line must precede
    // other code.
    const char* parts[2] = {Header(), aSource};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (aError) {
            *aError = std::string("Shader '") + std::string(aName) + "' (" +
                      (aStage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      ") does not compile: " + InfoLog(shader, false);
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GpuProgram::~GpuProgram() {
    // Ids are meaningful only within their own context: after a reopen the same number could name
    // another program, so a stale one is dropped without a GL call.
    if (_id && _generation == GpuGeneration()) glDeleteProgram(_id);
}

bool GpuProgram::Build(std::string_view aName, const char* aVertex, const char* aFragment,
                       std::string* aError) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, aVertex, aName, aError);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, aFragment, aName, aError);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only flags it; GL frees it once the program goes, so this is
    // right whether or not linking succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (aError)
            *aError =
                std::string("Shader '") + std::string(aName) + "' does not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Stored only after a successful link, so a failed Build leaves the members as they were.
    _id = program;
    _generation = GpuGeneration();
    return true;
}

int GpuProgram::Uniform(const char* aName) const {
    return glGetUniformLocation(_id, aName);
}

void GpuProgram::Use() const {
    glUseProgram(_id);
}

}  // namespace platform::detail
