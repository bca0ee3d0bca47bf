#pragma once
// A one-line text input. A release inside attaches it to the keyboard; the host feeds typed
// text through insertText / deleteBackward while it is attached.
#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

class TextField : public Widget {
public:
    enum EventType : int { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
    using EventCallback = std::function<void(Ref* sender, int eventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);  // cut to the maximum length
    const std::string& getString() const { return text_; }
    // What is shown: the placeholder when empty, the password characters in password mode.
    std::string getDisplayedText() const;
    void setPlaceHolder(const std::string& p);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& n);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float s);
    float getFontSize() const { return fontSize_; }
    // Lengths count characters (UTF-8 code points); 0 = unlimited.
    void setMaxLength(int n);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool on);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& s);
    // The label that shows the displayed text; null while the font is unset or unreadable.
    Label* getLabel() const { return label_; }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached_; }
    void insertText(const std::string& text);  // ignored unless attached
    void deleteBackward();                     // ignored unless attached
    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

protected:
    void onReleasedInside() override { attachWithIME(); }

private:
    void fire(int type);
    void rebuildLabel();
    void refreshLabel();

    Label* label_ = nullptr;  // child, or null
    std::string text_, placeholder_, fontName_;
    float fontSize_ = 20;
    int maxLength_ = 0;
    bool password_ = false, attached_ = false;
    std::string passwordChar_ = "*";
    EventCallback eventCallback_;
};

}  // namespace eng::ui
