// A linked GLSL ES 3.00 program made from a vertex and a fragment shader source; compile and link failures throw
// with the driver's log, naming the program.
#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace engine {

class GpuProgram {
public:
    GpuProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GpuProgram();
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    GLuint Id() const { return id; }
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id, uniformName); }
    void Use() const { glUseProgram(id); }

private:
    GLuint id = 0;
};

}  // namespace engine
