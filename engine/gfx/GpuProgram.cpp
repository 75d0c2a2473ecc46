// Compiling and linking shader programs.
#include "engine/gfx/GpuProgram.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Serves both object kinds: `program` picks the query pair. The reported length counts the closing
// null, and at least one byte is kept so an empty log still has a buffer.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    const std::string log = InfoLog(shader, false);
    // The log is read first, since the shader's name is gone after this.
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
}

}  // namespace

// Needs a current GL context. Each stage is compiled before the program exists, so a compile
// failure leaves no program behind.
GpuProgram::GpuProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // An attached shader is only marked for deletion here; GL frees it along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    const std::string log = InfoLog(id, true);
    // A constructor that throws gets no destructor call, so the program is deleted by hand.
    glDeleteProgram(id);
    throw std::runtime_error(std::string(name) + " program does not link: " + log);
}

GpuProgram::~GpuProgram() {
    glDeleteProgram(id);
}

}  // namespace engine
