/*
 * Opens fonts through FreeType, measures and renders their glyphs, and breaks text into lines. A
 * font is looked up by name, opened once per full path and kept in a cache that owns it. Each face
 * has a single current size, so the measuring and rendering methods call setSize before they read
 * from it. layoutText decodes UTF-8 and adds up advances to decide where lines end. FreeType
 * lengths here are in 1/64 pixel, hence the factors of 64.
 */
#include "engine/media/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

FT_Library library() {
    static struct Lib {
        FT_Library lib = nullptr;
        Lib() {
            if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        }
        // Constructed before the face cache, so every face is done before the library.
        ~Lib() {
            if (lib) FT_Done_FreeType(lib);
        }
    } holder;
    return holder.lib;
}

std::map<std::string, std::unique_ptr<TrueTypeFont>>& cache() {
    static std::map<std::string, std::unique_ptr<TrueTypeFont>> fonts;
    return fonts;
}

}  // namespace

// FreeType reads the file as it needs it, through the descriptor: a face takes only the
// tables and glyphs it uses, not a copy of the whole file.
struct TrueTypeFont::Face {
    FT_Face face = nullptr;
    int fd = -1;
    // FreeType keeps a pointer to this record while the face is open. Face lives on the heap, so
    // the address holds when its unique_ptr is moved.
    FT_StreamRec stream{};
    ~Face() {
        // The stream has no close callback, so FreeType leaves the descriptor open and it is
        // closed here.
        if (fd >= 0) ::close(fd);
    }
};

namespace {

// FreeType's read of a stream: count bytes at offset, giving the bytes read; a count of 0 is a
// seek, where nonzero tells an offset past the end.
unsigned long readStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;
    const int fd = static_cast<int>(stream->descriptor.value);
    unsigned long got = 0;
    while (got < count) {
        // pread takes an explicit offset, so no file position has to be kept between calls.
        const ssize_t n = ::pread(fd, buffer + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        // At end of file or on an error the count stays short, which FreeType treats as a failed
        // read.
        if (n <= 0) break;
        got += static_cast<unsigned long>(n);
    }
    return got;
}

}  // namespace

TrueTypeFont* TrueTypeFont::get(const std::string& fontName) {
    const FileUtils& fu = FileUtils::instance();
    std::string path = fu.fullPathFor(fontName);
    if (path.empty() && FileUtils::isSafeName(fontName)) path = fu.fullPathFor("fonts/" + fontName);
    if (path.empty()) {
        ENG_ERROR("font not found: \"%s\"", fontName.c_str());
        return nullptr;
    }
    return getAt(path);
}

// The cache owns the result, which stays valid until clearCache. A failure is not cached, so the
// next call tries the file again.
TrueTypeFont* TrueTypeFont::getAt(const std::string& fullPath) {
    FT_Library lib = library();
    auto& fonts = cache();
    if (auto it = fonts.find(fullPath); it != fonts.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    face->fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // A directory can also be opened read-only, hence the regular-file test. On this path Face's
    // destructor closes the descriptor.
    if (!lib || face->fd < 0 || fstat(face->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ENG_ERROR("font not readable: \"%s\"", fullPath.c_str());
        return nullptr;
    }
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->face_ = std::move(face);
    font->path_ = fullPath;
    FT_StreamRec& stream = font->face_->stream;
    stream.size = static_cast<unsigned long>(st.st_size);
    stream.descriptor.value = font->face_->fd;
    stream.read = readStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    if (FT_Open_Face(lib, &args, 0, &font->face_->face) != 0 || !FT_IS_SCALABLE(font->face_->face)) {
        // A face that opened but has only fixed bitmap sizes is done here; the null then keeps the
        // destructor from doing it a second time.
        if (font->face_->face) FT_Done_Face(font->face_->face);
        font->face_->face = nullptr;
        ENG_ERROR("not a TrueType font: \"%s\"", fullPath.c_str());
        return nullptr;
    }
    return (fonts[fullPath] = std::move(font)).get();
}

void TrueTypeFont::clearCache() {
    // Creates the library holder before the cache even when this is the first call, which keeps
    // the destruction order at exit.
    library();
    cache().clear();
}

TrueTypeFont::~TrueTypeFont() {
    // Runs before face_ is destroyed, so the stream and descriptor still exist while FreeType
    // closes the face.
    if (face_ && face_->face) FT_Done_Face(face_->face);
}

void TrueTypeFont::setSize(float size) {
    if (size == currentSize_) return;
    // At 72 dpi one point is one pixel: size 12.5 becomes 800 units, which is 12.5 pixels per em.
    FT_Set_Char_Size(face_->face, 0, FT_F26Dot6(std::lround(size * 64.f)), 72, 72);
    currentSize_ = size;
}

float TrueTypeFont::advance(uint32_t cp, uint32_t previous, float size) {
    if (size <= 0) return 0.f;
    // The size in 1/64 pixel fills the high half and the code point the low half: size 12 gives
    // 768 << 32. Kerning depends on the previous code point, so it is added after the lookup and
    // never cached.
    const uint64_t key = (uint64_t(std::lround(size * 64.f)) << 32) | cp;
    float adv;
    if (auto it = advances_.find(key); it != advances_.end()) {
        adv = it->second;
    } else {
        setSize(size);
        adv = 0.f;
        if (FT_Load_Char(face_->face, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
            adv = float(face_->face->glyph->advance.x) / 64.f;
        // A glyph that fails to load is cached too, with advance 0.
        advances_[key] = adv;
    }
    if (previous && FT_HAS_KERNING(face_->face)) {
        // Needed again because a cache hit skips the call above, and kerning is scaled to the
        // current size.
        setSize(size);
        FT_Vector k{0, 0};
        const FT_UInt a = FT_Get_Char_Index(face_->face, previous), b = FT_Get_Char_Index(face_->face, cp);
        if (FT_Get_Kerning(face_->face, a, b, FT_KERNING_DEFAULT, &k) == 0) adv += float(k.x) / 64.f;
    }
    return adv;
}

float TrueTypeFont::lineHeight(float size) {
    if (size <= 0) return 0.f;
    setSize(size);
    return float(face_->face->size->metrics.height) / 64.f;
}

float TrueTypeFont::ascender(float size) {
    if (size <= 0) return 0.f;
    setSize(size);
    return float(face_->face->size->metrics.ascender) / 64.f;
}

// Measured from the baseline upwards, so it is normally negative.
float TrueTypeFont::descender(float size) {
    if (size <= 0) return 0.f;
    setSize(size);
    return float(face_->face->size->metrics.descender) / 64.f;
}

bool TrueTypeFont::glyphBitmap(uint32_t cp, float size, float outline, Bitmap& out) {
    out = Bitmap();
    if (size <= 0) return false;
    setSize(size);
    FT_Face f = face_->face;
    if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_Glyph glyph = nullptr;
    // Takes a copy out of the face's glyph slot, which the next load overwrites.
    if (FT_Get_Glyph(f->glyph, &glyph) != 0) return false;
    if (outline > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library(), &stroker) == 0) {
            FT_Stroker_Set(stroker, FT_Fixed(outline * 64.f), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // Replaces the glyph with its outer border, which renders as the shape grown by
            // outline pixels. If no stroker can be made, the plain glyph is rendered.
            FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
            FT_Stroker_Done(stroker);
        }
    }
    // On success the outline glyph is freed and replaced by the bitmap; on failure it is left as
    // it was. Either way one glyph remains to be freed below.
    bool ok = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bm = bg->bitmap;
        out.width = int(bm.width);
        out.height = int(bm.rows);
        out.left = bg->left;
        out.top = bg->top;
        out.alpha.resize(size_t(out.width) * size_t(out.height));
        // Rows in the source are pitch bytes apart, which may exceed the width; out.alpha is
        // packed. A space gives an empty bitmap and still returns true.
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.alpha[size_t(y) * size_t(out.width) + size_t(x)] = bm.buffer[y * bm.pitch + x];
    }
    FT_Done_Glyph(glyph);
    return ok;
}

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned c = s[i];
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            // Skips one byte only, so decoding resumes at the next valid lead. A text ending in E2
            // 82 yields two U+FFFD.
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::vector<TextLine> layoutText(TrueTypeFont& font, float size, const std::string& text, float maxWidth) {
    std::vector<TextLine> lines(1);
    const std::vector<uint32_t> cps = decodeUtf8(text);
    auto measure = [&](const std::vector<uint32_t>& v) {
        float w = 0.f;
        for (size_t i = 0; i < v.size(); ++i) w += font.advance(v[i], i ? v[i - 1] : 0, size);
        return w;
    };
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        // Ends after at most two breaks: the first carries over a tail without spaces, and if that
        // is still too long the second starts an empty line, which accepts any code point.
        for (;;) {
            TextLine& line = lines.back();
            const float adv = font.advance(cp, line.codepoints.empty() ? 0 : line.codepoints.back(), size);
            // A space is accepted even past maxWidth, so it never starts a line by wrapping. A
            // maxWidth of 0 or less turns wrapping off.
            if (maxWidth <= 0 || line.codepoints.empty() || line.width + adv <= maxWidth || cp == ' ') {
                line.codepoints.push_back(cp);
                line.width += adv;
                break;
            }
            // Too long: move the words after the last space to a new line, or start one here.
            TextLine next;
            // With advances of 10 and maxWidth 45, "aa bb" reaches 40 at the first b; the second
            // would make 50, so "aa" stays and "b" moves down.
            for (size_t i = line.codepoints.size(); i-- > 0;) {
                if (line.codepoints[i] == ' ') {
                    next.codepoints.assign(line.codepoints.begin() + long(i) + 1, line.codepoints.end());
                    line.codepoints.resize(i);
                    break;
                }
            }
            while (!line.codepoints.empty() && line.codepoints.back() == ' ') line.codepoints.pop_back();
            line.width = measure(line.codepoints);
            // Measured afresh, since the first code point no longer has a predecessor to kern
            // with.
            next.width = measure(next.codepoints);
            // May reallocate lines and invalidate `line`, which is why the loop fetches it anew
            // each time.
            lines.push_back(std::move(next));
            // Retry this code point on the new line; it fits or the line is empty.
        }
    }
    return lines;
}

}  // namespace eng
