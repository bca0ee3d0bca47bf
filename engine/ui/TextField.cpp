/*
 * Holds a line of UTF-8 text and shows it, its placeholder or its password form through a label
 * child. Typed input enters by insertText() and deleteBackward(), which work only between
 * attachWithIME() and detachWithIME() and report changes to the listener. setString() applies the
 * length limit and fires no event. Font changes rebuild the label, while other changes only
 * refresh its string and opacity.
 */
#include "engine/ui/TextField.h"

#include "engine/media/Label.h"

namespace eng::ui {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "aé" is 61 C3 A9, three bytes
// but two code points.
size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first n code points of s.
std::string headOf(const std::string& s, size_t n) {
    // Cuts just before lead byte n + 1, so no character is split. For "aé" and n = 1 the cut falls
    // at C3 and leaves "a".
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == n) return s.substr(0, i);
    return s;
}

}  // namespace

TextField* TextField::create() { return createWith<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* f = create();
    f->placeholder_ = placeholder;
    f->fontName_ = fontName;
    f->fontSize_ = fontSize;
    f->rebuildLabel();
    return f;
}

bool TextField::init() {
    // Touch has to be on for a release inside to reach onReleasedInside(), which attaches the
    // field.
    setTouchEnabled(true);
    return true;
}

void TextField::setString(const std::string& text) {
    text_ = maxLength_ > 0 ? headOf(text, static_cast<size_t>(maxLength_)) : text;
    refreshLabel();
}

void TextField::setPlaceHolder(const std::string& p) {
    placeholder_ = p;
    refreshLabel();
}

void TextField::setFontName(const std::string& n) {
    fontName_ = n;
    rebuildLabel();
}

void TextField::setFontSize(float s) {
    fontSize_ = s;
    rebuildLabel();
}

void TextField::setPasswordEnabled(bool on) {
    password_ = on;
    refreshLabel();
}

void TextField::setPasswordStyleText(const std::string& s) {
    // An empty mask would make a password field look blank, so it falls back to "*".
    passwordChar_ = s.empty() ? "*" : s;
    refreshLabel();
}

void TextField::rebuildLabel() {
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
    if (fontName_.empty()) return;
    label_ = Label::createWithTTF(getDisplayedText(), fontName_, fontSize_);
    if (!label_) return;
    label_->setAnchorPoint(Vec2::ZERO);
    Node::addChild(label_, 0, std::string());
    // Sets the opacity as well, which a newly made label does not have yet.
    refreshLabel();
}

void TextField::refreshLabel() {
    if (!label_) return;
    label_->setString(getDisplayedText());
    // the placeholder shows dimmed
    label_->setOpacity(text_.empty() ? 128 : 255);
}

std::string TextField::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (!password_) return text_;
    std::string out;
    // One mask string per code point, not per byte: "é1" shows as "**".
    for (size_t i = codePoints(text_); i > 0; --i) out += passwordChar_;
    return out;
}

void TextField::setMaxLength(int n) {
    maxLength_ = n > 0 ? n : 0;
    // Runs the current text through the new limit, so a lower maximum shortens it at once.
    // Negative limits have become 0, unlimited.
    setString(text_);
}

void TextField::attachWithIME() {
    if (attached_) return;
    attached_ = true;
    fire(ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    attached_ = false;
    fire(DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!attached_ || text.empty()) return;
    const std::string before = text_;
    setString(text_ + text);
    // At the limit the addition is cut off again: with a maximum of 3, "abc" plus "d" stays "abc"
    // and no event fires.
    if (text_ != before) fire(INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (!attached_ || text_.empty()) return;
    // Steps back from the last byte to its lead byte, so a whole character goes. In 61 C3 A9 the
    // index moves from 2 to 1, leaving "a".
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    refreshLabel();
    fire(DELETE_BACKWARD);
}

void TextField::fire(int type) {
    if (!eventCallback_) return;
    // The listener may release the field or replace the callback, so both are held for the call.
    RefPtr<TextField> keep(this);
    EventCallback cb = eventCallback_;
    cb(this, type);
}

}  // namespace eng::ui
