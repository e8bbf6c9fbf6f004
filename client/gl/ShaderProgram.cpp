/*
 * Builds a GL program from two source texts and sets its uniforms by name. Build runs Compile for
 * each stage, links, and gathers failures in one log string, made of InfoLog's text and, for a
 * compile error, the Numbered source. The finished ShaderProgram owns the program name and deletes
 * it. Setters look up the location in this program, but GL writes to the program in use, so Use
 * has to come before Set.
 */
#include "client/gl/ShaderProgram.h"

#include <vector>

#include "client/gl/GlApi.h"
#include "engine/log/Log.h"

namespace client::gl {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 also means an empty log.
    if (length <= 1) return {};
    std::vector<char> text(static_cast<std::size_t>(length));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

std::string Numbered(std::string_view source) {
    std::string out;
    int line = 1;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        out += std::to_string(line++);
        out += ": ";
        out += source.substr(start, end - start);
        out += '\n';
        start = end + 1;
    }
    return out;
}

GLuint Compile(GLenum stage, std::string_view source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // A string_view need not end in a null, so GL is given the length explicitly.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log += stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ";
    log += InfoLog(shader, false);
    log += '\n';
    log += Numbered(source);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertex,
                                                    std::string_view fragment, std::string* error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    // The fragment stage is compiled only after the vertex stage succeeds, so the log never holds
    // compile errors from both.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, log) : 0;
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            log += "link: ";
            log += InfoLog(program, true);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The shaders are no longer needed by name. GL keeps an attached shader alive until its
    // program goes, so deleting them here leaves the linked program intact and frees them along
    // with it.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        std::string line = "Shader \"";
        line += name;
        line += "\" failed: ";
        line += log;
        engine::log::Error(line);
        if (error) *error = log;
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Uniform(const std::string& name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int location = glGetUniformLocation(program_, name.c_str());
    // A location of -1 is stored too, so a missing name costs one driver query, not one per frame.
    // Entries stay valid because the program is not linked again after Build.
    uniforms_.emplace(name, location);
    return location;
}

int ShaderProgram::Attribute(const std::string& name) const {
    // Asks the driver on each call, unlike Uniform, so the result is worth keeping.
    return glGetAttribLocation(program_, name.c_str());
}

void ShaderProgram::Set(const std::string& name, int value) {
    glUniform1i(Uniform(name), value);
}

void ShaderProgram::Set(const std::string& name, float value) {
    glUniform1f(Uniform(name), value);
}

void ShaderProgram::Set(const std::string& name, engine::Vec3 v) {
    glUniform3f(Uniform(name), v.x, v.y, v.z);
}

void ShaderProgram::Set(const std::string& name, float x, float y, float z, float w) {
    glUniform4f(Uniform(name), x, y, z, w);
}

void ShaderProgram::Set(const std::string& name, const engine::Mat4& value) {
    // GL_FALSE means no transpose: GL takes the first four floats of value.m as the first column.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, value.m);
}

}  // namespace client::gl
