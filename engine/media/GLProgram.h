#pragma once
// A shader program built from source by the renderer. It exists only with a GL context:
// headless (or when compiling fails) creation gives null, and every user accepts null.
// Besides the values a program is given, the renderer sets on every draw: "u_projection" and
// "u_mvp" (the same matrix: vertices arrive placed by their nodes), "u_texture" (unit 0),
// "u_texelSize" (1 / the texture's size in pixels) and "u_alphaThreshold".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class GLProgram : public Ref {
public:
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    // Sources found through FileUtils.
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    ~GLProgram() override;
    // The built-in position-texture-colour vertex source without model-view-projection:
    // only the projection applies; passes the texture coordinate (v_uv) and colour (v_tint).
    static const char* positionTextureColorNoMvpVertex();
    bool init(const std::string& vertexSource, const std::string& fragmentSource);

    // Uniform values, applied by the renderer whenever it draws with the program.
    void setUniformFloat(const std::string& name, float v) { uniforms_[name] = {v}; }
    void setUniformVec2(const std::string& name, const Vec2& v) { uniforms_[name] = {v.x, v.y}; }
    void setUniformVec3(const std::string& name, float x, float y, float z) { uniforms_[name] = {x, y, z}; }
    void setUniformVec4(const std::string& name, const Color4F& c) { uniforms_[name] = {c.r, c.g, c.b, c.a}; }
    const std::map<std::string, std::vector<float>>& getUniforms() const { return uniforms_; }

    uintptr_t getHandle() const { return handle_; }

private:
    uintptr_t handle_ = 0;
    std::map<std::string, std::vector<float>> uniforms_;
};

}  // namespace eng
