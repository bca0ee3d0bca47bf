/*
 * Draws textured triangles through OpenGL, uploading textures on first use and keeping open
 * stencil clips and render targets on two stacks. A frame runs from beginFrame, which clears the
 * window and drops open clips, to endFrame, which presents it. Geometry arrives in drawTriangles,
 * which either marks the stencil for a clip being defined or draws colour with the default or a
 * given program. Begin and end calls must nest properly, since each end acts on the innermost
 * entry. A destroy hook lets the newest renderer release the GL objects of a dying texture.
 */
#include "engine/backend/GlRenderer.h"

// Must come before the GL headers: glext.h declares functions such as glCreateShader only when it
// is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <functional>

#include "engine/core/Log.h"
#include "engine/media/GLProgram.h"
#include "engine/media/Texture.h"

namespace eng {

namespace {

const char* const kDefaultVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
    gl_Position = u_mvp * a_position;
    v_uv = a_texCoord;
    v_tint = a_color;
})";

// The discard serves clip marking: a discarded fragment leaves the stencil untouched. With
// threshold 0.5 an alpha of 0.4 is dropped and 0.6 marks; a threshold of -1 discards nothing, as
// alpha is not below 0.
const char* const kDefaultFragment = R"(
varying vec2 v_uv;
varying vec4 v_tint;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 c = texture2D(u_texture, v_uv) * v_tint;
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
})";

// GL names of textures that die while a renderer lives.
GlRenderer* g_live = nullptr;
std::function<void(Texture*)> g_forget;

// Does nothing once the live renderer is gone, because the hook itself stays installed in Texture.
void onTextureDestroyed(Texture* t) {
    if (g_live && g_forget) g_forget(t);
}

struct Target {
    Texture* texture;
    GLuint fbo;
    int width, height;
};

}  // namespace

struct GlRenderer::Impl {
    DrawableSize drawableSize;
    Present present;
    GLuint program = 0;
    GLuint white = 0;
    std::map<const Texture*, uint64_t> uploaded;  // texture -> version in GL
    // Filled by beginTarget, one framebuffer per texture, and reused until the texture or the
    // renderer is destroyed.
    std::map<const Texture*, GLuint> fbos;
    std::vector<Target> targets;
    Size frameVisible;
    float mvp[16] = {};
    // Stencil: draws of each open clip, replayed to undo its mark when it ends.
    struct Clip {
        // The vertices are copied but the textures are bare pointers, so a texture used in a mark
        // has to live until endStencil replays it.
        std::vector<std::pair<const Texture*, std::vector<RenderVertex>>> marks;
        float threshold = 1.f;
        bool marking = true;
        bool inverted = false;
    };
    std::vector<Clip> clips;

    static GLuint compile(GLenum kind, const std::string& src, std::string& log) {
        GLuint s = glCreateShader(kind);
        // GLSL wants the version directive ahead of the code, so it is added here and sources are
        // passed without one of their own.
        const std::string full = "#version 120\n" + src;
        const char* text = full.c_str();
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char buf[1024];
            glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
            log = buf;
            glDeleteShader(s);
            return 0;
        }
        return s;
    }

    // Returns 0 on failure with the reason in log, having deleted whatever shaders or program it
    // had made.
    static GLuint link(const std::string& vs, const std::string& fs, std::string& log) {
        GLuint v = compile(GL_VERTEX_SHADER, vs, log);
        if (!v) return 0;
        GLuint f = compile(GL_FRAGMENT_SHADER, fs, log);
        if (!f) {
            glDeleteShader(v);
            return 0;
        }
        GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        // Attribute slots take effect at link time, so they are bound before glLinkProgram. They
        // match the fixed slots 0, 1 and 2 that draw() fills, which lets custom programs share its
        // vertex setup if they use these names.
        glBindAttribLocation(p, 0, "a_position");
        glBindAttribLocation(p, 1, "a_texCoord");
        glBindAttribLocation(p, 2, "a_color");
        glLinkProgram(p);
        // An attached shader is only flagged for deletion, so the program keeps working and the
        // shaders go when it does.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[1024];
            glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
            log = buf;
            glDeleteProgram(p);
            return 0;
        }
        return p;
    }

    // Column-major matrix taking 0..w and 0..h to -1..1 with the origin at the bottom left. For w
    // = 800, x = 0 gives -1, x = 400 gives 0 and x = 800 gives 1. Both sizes must be non-zero.
    void ortho(float w, float h) {
        for (float& m : mvp) m = 0;
        mvp[0] = 2.f / w;
        mvp[5] = 2.f / h;
        mvp[10] = -1.f;
        mvp[12] = -1.f;
        mvp[13] = -1.f;
        mvp[15] = 1.f;
    }

    // Gives the GL name to bind, uploading only when there is no name yet or the version differs
    // from the one last sent. Changed pixels go into the same name, so a framebuffer attached to
    // it stays attached. Null gives the white texture, which leaves vertex colours unchanged.
    GLuint textureName(const Texture* t) {
        if (!t) return white;
        GLuint name = static_cast<GLuint>(t->getBackendHandle());
        auto it = uploaded.find(t);
        if (name && it != uploaded.end() && it->second == t->getVersion()) return name;
        if (!name) {
            glGenTextures(1, &name);
            const_cast<Texture*>(t)->setBackendHandle(name);
        }
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A null pointer makes glTexImage2D allocate storage without filling it, enough for a
        // texture that will be drawn into.
        const void* pixels = t->hasPixels() ? t->getPixels().data() : nullptr;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->getPixelsWide(), t->getPixelsHigh(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        uploaded[t] = t->getVersion();
        return name;
    }

    // Clears both maps as well as the GL objects: they are keyed by address, and a later texture
    // at the same address would otherwise match stale entries.
    void forget(Texture* t) {
        uploaded.erase(t);
        if (auto it = fbos.find(t); it != fbos.end()) {
            glDeleteFramebuffers(1, &it->second);
            fbos.erase(it);
        }
        GLuint name = static_cast<GLuint>(t->getBackendHandle());
        if (name) glDeleteTextures(1, &name);
        t->setBackendHandle(0);
    }

    // Uniforms are set only where the program has them, since a location of -1 means absent.
    // Custom shaders may name the matrix u_mvp or u_projection; both get the same values. Blend,
    // stencil and colour mask are the caller's to set beforehand.
    void draw(GLuint prog, const Texture* texture, const std::vector<RenderVertex>& v, float threshold) {
        if (v.empty()) return;
        glUseProgram(prog);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureName(texture));
        if (GLint loc = glGetUniformLocation(prog, "u_mvp"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, mvp);
        if (GLint loc = glGetUniformLocation(prog, "u_projection"); loc >= 0)
            glUniformMatrix4fv(loc, 1, GL_FALSE, mvp);
        if (GLint loc = glGetUniformLocation(prog, "u_texture"); loc >= 0) glUniform1i(loc, 0);
        if (GLint loc = glGetUniformLocation(prog, "u_texelSize"); loc >= 0) {
            const float w = texture && texture->getPixelsWide() > 0 ? static_cast<float>(texture->getPixelsWide()) : 1.f;
            const float h = texture && texture->getPixelsHigh() > 0 ? static_cast<float>(texture->getPixelsHigh()) : 1.f;
            // Size of one texel in texture coordinates: a 256 by 128 texture gives 1/256 and
            // 1/128, and no texture gives 1 and 1.
            glUniform2f(loc, 1.f / w, 1.f / h);
        }
        if (GLint loc = glGetUniformLocation(prog, "u_alphaThreshold"); loc >= 0) glUniform1f(loc, threshold);
        const auto* base = reinterpret_cast<const char*>(v.data());
        const GLsizei stride = sizeof(RenderVertex);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // The pointers refer to client memory, so no array buffer may be bound and v must live
        // through glDrawArrays. Two floats per position suffice, as GL fills in z = 0 and w = 1;
        // normalised colour bytes turn 255 into 1.0.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(RenderVertex, pos));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(RenderVertex, u));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(RenderVertex, color));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    }

    // The stencil value of a pixel counts the nested clips that cover it. The first clip marks
    // where the value is 0, raising it to 1, and its content draws where it is 1, or still 0 when
    // inverted. A clip inside it marks only where the value is 1, raising it to 2, so it stays
    // within its parent.
    void applyClipState() {
        if (clips.empty()) {
            glDisable(GL_STENCIL_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        const auto depth = static_cast<GLint>(clips.size());
        const Clip& c = clips.back();
        if (c.marking) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilFunc(GL_EQUAL, depth - 1, 0xff);
            // Overlapping triangles count once: after the first increment the pixel no longer
            // equals depth - 1 and later ones fail the test.
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        } else {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_EQUAL, c.inverted ? depth - 1 : depth, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
    }
};

// Needs a current GL context. A default shader that fails to link is logged and construction goes
// on with program 0.
GlRenderer::GlRenderer(DrawableSize drawableSize, Present present) : impl_(std::make_unique<Impl>()) {
    impl_->drawableSize = std::move(drawableSize);
    impl_->present = std::move(present);
    std::string log;
    impl_->program = Impl::link(kDefaultVertex, kDefaultFragment, log);
    if (!impl_->program) ENG_ERROR("default shader: %s", log.c_str());
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl_->white);
    glBindTexture(GL_TEXTURE_2D, impl_->white);
    // Without mipmaps the default minifying filter would leave this one-level texture incomplete,
    // so a filter is set explicitly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    g_live = this;
    g_forget = [impl = impl_.get()](Texture* t) { impl->forget(t); };
    Texture::setDestroyHook(&onTextureDestroyed);
}

GlRenderer::~GlRenderer() {
    // A renderer created later has taken over the hook, so an older one going away must leave its
    // registration alone.
    if (g_live == this) {
        g_live = nullptr;
        g_forget = nullptr;
    }
    for (auto& [t, fbo] : impl_->fbos) glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &impl_->white);
    if (impl_->program) glDeleteProgram(impl_->program);
}

void GlRenderer::beginFrame(const Size& visible) {
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    impl_->frameVisible = visible;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // The viewport is in drawable pixels but the projection is in visible units, so scene
    // coordinates scale to the window whatever its resolution.
    impl_->ortho(visible.width, visible.height);
    impl_->clips.clear();
    impl_->applyClipState();
}

// Premultiplies the colour to suit the blend function: (200, 100, 0) at alpha 128 becomes (100,
// 50, 0). The corners run round the rectangle, and 0,1,2 with 0,2,3 split it into two triangles.
void GlRenderer::drawSolidRect(const AffineTransform& t, const Size& s, const Color4B& c) {
    const float a = c.a / 255.f;
    const Color4B pm(static_cast<uint8_t>(c.r * a), static_cast<uint8_t>(c.g * a), static_cast<uint8_t>(c.b * a), c.a);
    const Vec2 p[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(s.width, 0)), t.apply(Vec2(s.width, s.height)),
                       t.apply(Vec2(0, s.height))};
    std::vector<RenderVertex> v;
    for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({p[i], pm, 0.f, 0.f});
    drawTriangles(nullptr, v, BlendFunc::alphaPremultiplied(), nullptr);
}

void GlRenderer::drawTriangles(const Texture* texture, const std::vector<RenderVertex>& v, const BlendFunc& blend,
                               const GLProgram* program) {
    auto& im = *impl_;
    // While a clip is being marked the colour mask is off, so blend and program are ignored and
    // the default shader applies the threshold. The draw is also recorded for endStencil to undo.
    if (!im.clips.empty() && im.clips.back().marking) {
        im.clips.back().marks.emplace_back(texture, v);
        im.draw(im.program, texture, v, im.clips.back().threshold);
        return;
    }
    glBlendFunc(blend.src, blend.dst);
    GLuint prog = im.program;
    if (program && program->getHandle()) {
        prog = static_cast<GLuint>(program->getHandle());
        // glUniform calls act on the program in use, so it is selected before its values are set.
        // draw() runs afterwards and its own uniforms win over equal names here.
        glUseProgram(prog);
        for (const auto& [name, values] : program->getUniforms()) {
            GLint loc = glGetUniformLocation(prog, name.c_str());
            if (loc < 0) continue;
            switch (values.size()) {
                case 1: glUniform1f(loc, values[0]); break;
                case 2: glUniform2f(loc, values[0], values[1]); break;
                case 3: glUniform3f(loc, values[0], values[1], values[2]); break;
                case 4: glUniform4f(loc, values[0], values[1], values[2], values[3]); break;
                // Values of any other length are skipped.
                default: break;
            }
        }
    }
    // Ordinary drawing passes -1, so even fully transparent fragments reach blending.
    im.draw(prog, texture, v, -1.f);
}

void GlRenderer::beginStencil(float alphaThreshold) {
    Impl::Clip c;
    // A threshold of 1 marks every drawn pixel.
    c.threshold = alphaThreshold >= 1.f ? -1.f : alphaThreshold;
    impl_->clips.push_back(std::move(c));
    impl_->applyClipState();
}

// Switches the innermost clip from marking to testing; draws from here on show colour again.
void GlRenderer::beginStencilContent(bool inverted) {
    if (impl_->clips.empty()) return;
    impl_->clips.back().marking = false;
    impl_->clips.back().inverted = inverted;
    impl_->applyClipState();
}

void GlRenderer::endStencil() {
    auto& im = *impl_;
    if (im.clips.empty()) return;
    // Undo this clip's mark so siblings see the outer clip only.
    Impl::Clip c = std::move(im.clips.back());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The ending clip is still on the stack, so size() is the value its marks left. Each marked
    // pixel drops by one, once only, since it then fails the test. The replay uses the current
    // projection, which must match the one the marks were drawn with.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(im.clips.size()), 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    for (const auto& [tex, verts] : c.marks) im.draw(im.program, tex, verts, c.threshold);
    im.clips.pop_back();
    im.applyClipState();
}

void GlRenderer::beginTarget(Texture* target) {
    if (!target) return;
    auto& im = *impl_;
    // Called for its effect: the texture needs a GL name and storage before it can be attached.
    im.textureName(target);
    // Looking up a new texture inserts 0, which signals that a framebuffer has still to be made;
    // the reference stores it straight into the map.
    GLuint& fbo = im.fbos[target];
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               static_cast<GLuint>(target->getBackendHandle()), 0);
    }
    im.targets.push_back({target, fbo, target->getPixelsWide(), target->getPixelsHigh()});
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // A target may be drawn before the first frame (a screen built at start-up): the draw state
    // the frame sets is needed here too.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, target->getPixelsWide(), target->getPixelsHigh());
    // Inside a target one unit is one texture pixel, unlike the window's visible units.
    im.ortho(static_cast<float>(target->getPixelsWide()), static_cast<float>(target->getPixelsHigh()));
}

void GlRenderer::clearTarget(const Color4F& c) {
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Goes back to the enclosing target, or to the window with the visible size saved by beginFrame,
// restoring framebuffer, viewport and projection together.
void GlRenderer::endTarget() {
    auto& im = *impl_;
    if (im.targets.empty()) return;
    im.targets.pop_back();
    if (im.targets.empty()) {
        int w = 0, h = 0;
        im.drawableSize(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        im.ortho(im.frameVisible.width, im.frameVisible.height);
    } else {
        const Target& t = im.targets.back();
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, t.width, t.height);
        im.ortho(static_cast<float>(t.width), static_cast<float>(t.height));
    }
}

void GlRenderer::endFrame() {
    glFlush();
    if (impl_->present) impl_->present();
}

// Returns 0 with log filled when compiling or linking fails.
uintptr_t GlRenderer::compileProgram(const std::string& vs, const std::string& fs, std::string& log) {
    return Impl::link(vs, fs, log);
}

void GlRenderer::deleteProgram(uintptr_t handle) {
    if (handle) glDeleteProgram(static_cast<GLuint>(handle));
}

// Reads from the window's framebuffer with y counted up from the bottom row, while readFrame
// returns its top row first.
Color4B GlRenderer::readPixel(int x, int y) const {
    uint8_t p[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Color4B(p[0], p[1], p[2], p[3]);
}

Image GlRenderer::readFrame() const {
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    Image img;
    if (w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL rows run bottom up; the frame has no transparency of its own.
    const size_t row = static_cast<size_t>(w) * 4;
    // Swaps each row of the lower half with its mirror: with h = 5, rows 0 and 4 then 1 and 3
    // change places and row 2 stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(img.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row));
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace eng
