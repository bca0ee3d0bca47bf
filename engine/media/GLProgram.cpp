/*
 * Turns vertex and fragment source into a renderer program whose handle lives as long as the
 * object. Loading from files only reads the two texts, then takes the same path as in-memory
 * source. init stores the handle, and the destructor hands it back to the renderer.
 */
#include "engine/media/GLProgram.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace eng {

const char* GLProgram::positionTextureColorNoMvpVertex() {
    // A fragment shader reading v_uv or v_tint must declare them as vec2 and vec4, as here, or
    // linking fails.
    return R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
    gl_Position = u_projection * a_position;
    v_uv = a_texCoord;
    v_tint = a_color;
})";
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    return createWith<GLProgram>(vertexSource, fragmentSource);
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    auto vs = FileUtils::instance().readText(vertexFile);
    auto fs = FileUtils::instance().readText(fragmentFile);
    // Both texts must exist before they are dereferenced below.
    if (!vs || !fs) {
        ENG_ERROR("shader source not found: \"%s\" / \"%s\"", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    return createWithByteArrays(*vs, *fs);
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
    Renderer* r = Director::instance().getRenderer();
    if (!r || !r->hasGLContext()) return false;  // headless: no program, quietly
    std::string log;
    handle_ = r->compileProgram(vertexSource, fragmentSource, log);
    if (!handle_) ENG_ERROR("shader program failed: %s", log.c_str());
    return handle_ != 0;
}

GLProgram::~GLProgram() {
    // Zero means init never obtained a program.
    if (!handle_) return;
    // The renderer is looked up afresh and may be null here; no delete call is made then.
    if (Renderer* r = Director::instance().getRenderer()) r->deleteProgram(handle_);
}

}  // namespace eng
