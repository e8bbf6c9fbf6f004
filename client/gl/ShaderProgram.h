#pragma once
// A linked GLSL ES 3.00 program. Build failures log the stage's info log with the source lines
// numbered, so an error like "0:12(7): …" can be read against the text.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Mat4.h"
#include "engine/core/Vec3.h"

namespace client::gl {

class ShaderProgram {
  public:
    // `name` labels the log lines. nullptr and the full log in *error when a stage does not
    // compile or the program does not link (also logged as an error).
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertex,
                                                std::string_view fragment,
                                                std::string* error = nullptr);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned int Id() const { return program_; }
    // Location of a uniform, cached; -1 when the program has none of that name (GL ignores
    // sets of -1, so an optimised-out uniform is harmless).
    int Uniform(const std::string& name);
    int Attribute(const std::string& name) const;

    // Setters on the program in use.
    void Set(const std::string& name, int value);
    void Set(const std::string& name, float value);
    void Set(const std::string& name, engine::Vec3 value);
    void Set(const std::string& name, float x, float y, float z, float w);
    void Set(const std::string& name, const engine::Mat4& value);

  private:
    explicit ShaderProgram(unsigned int program) : program_(program) {}

    unsigned int program_;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace client::gl
