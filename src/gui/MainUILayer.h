#pragma once
// The main menu hub. So far only its two award markers, kept as flags for when the menu
// is built.
namespace zel {

class MainUILayer {
public:
    static void setAchAwardVisible(bool visible) { achAwardVisible_ = visible; }
    static void setQueAwardVisible(bool visible) { queAwardVisible_ = visible; }
    static bool isAchAwardVisible() { return achAwardVisible_; }
    static bool isQueAwardVisible() { return queAwardVisible_; }

private:
    static inline bool achAwardVisible_ = false;
    static inline bool queAwardVisible_ = false;
};

}  // namespace zel
