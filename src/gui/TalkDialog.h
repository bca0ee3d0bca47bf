#pragma once
// The talk box of a guide step: a text typed out beside a portrait. Its typing, name plate and
// portrait come with the dialogue boxes; until then it keeps its content and shows it whole.
#include <string>

#include "engine/scene/Node.h"

namespace zel {

class TalkDialog : public eng::Node {
public:
    static TalkDialog* create() { return eng::createWith<TalkDialog>(); }
    void setContent(const std::string& text, const std::string& name, bool portraitLeft, const std::string& portrait,
                    int portraitScaleX) {
        this->text = text;
        this->name = name;
        this->portraitLeft = portraitLeft;
        this->portrait = portrait;
        this->portraitScaleX = portraitScaleX;
    }
    bool isTyping() const { return typing; }
    void showAll() { typing = false; }

    std::string text, name, portrait;
    bool portraitLeft = false;
    int portraitScaleX = 1;
    bool typing = false;
};

}  // namespace zel
