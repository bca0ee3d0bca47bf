#pragma once
// TrueType metrics through FreeType: one face per font file, shared by every label, and the
// line layout labels use (wrapping at a maximum width, measured in points = pixels).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class TrueTypeFont {
public:
    // The cached face for a font name (looked up through FileUtils, also under "fonts/"),
    // or null with an error line when missing or unreadable.
    static TrueTypeFont* get(const std::string& fontName);
    static TrueTypeFont* getAt(const std::string& fullPath);
    static void clearCache();
    ~TrueTypeFont();

    // Horizontal advance of one code point at a size, kerning with the previous one (0 = none).
    float advance(uint32_t codepoint, uint32_t previous, float size);
    float lineHeight(float size);
    float ascender(float size);
    float descender(float size);  // negative below the baseline

    // A glyph's coverage (one byte per pixel, top row first) and its placement from the pen
    // position: left bearing and top above the baseline. With outline > 0, the stroked glyph.
    struct Bitmap {
        int width = 0, height = 0, left = 0, top = 0;
        std::vector<uint8_t> alpha;
    };
    bool glyphBitmap(uint32_t codepoint, float size, float outline, Bitmap& out);
    const std::string& path() const { return path_; }

private:
    TrueTypeFont() = default;
    void setSize(float size);

    struct Face;
    std::unique_ptr<Face> face_;
    std::string path_;
    float currentSize_ = -1.f;
    std::unordered_map<uint64_t, float> advances_;  // (size * 64) << 32 | codepoint
};

// UTF-8 to code points; an invalid byte becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

struct TextLine {
    std::vector<uint32_t> codepoints;
    float width = 0.f;
};

// Splits at '\n' and, with maxWidth > 0, wraps: at the last space that fits, else (a word
// longer than the line, or text without spaces) at the last code point that fits.
std::vector<TextLine> layoutText(TrueTypeFont& font, float size, const std::string& text, float maxWidth);

}  // namespace eng
