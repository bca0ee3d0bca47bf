#pragma once
// Unused: six bare layers over a layout, with buttons that do nothing: a console, and early
// forms of the revive, defeat, victory, card-draw and level-clear screens (the battle's real ones
// are the overlay host's). Nothing in the game creates them; only their test loads them, so that
// their layouts in the pack stay readable.
#include "engine/scene/Layer.h"

namespace eng {
class Ref;
namespace ui { class Widget; }
}  // namespace eng

namespace zel {

// A layer that adds the layout of its file (none for an empty name).
class BareLayer : public eng::Layer {
public:
    bool init() override;

protected:
    virtual const char* layoutFile() const = 0;
    // Binds a button of the layout to a handler of this layer.
    void bind(const char* name, void (BareLayer::*handler)(eng::Ref*, int));
    eng::ui::Widget* layout = nullptr;
};

class ConsoleLayer : public BareLayer {
public:
    static ConsoleLayer* create() { return eng::createWith<ConsoleLayer>(); }

protected:
    const char* layoutFile() const override { return "ConsoleLayer.ExportJson"; }
};

class ReviveLayer : public BareLayer {
public:
    static ReviveLayer* create() { return eng::createWith<ReviveLayer>(); }
    bool init() override;
    void reviveBtnHandle(eng::Ref*, int) {}
    void closeBtnHandle(eng::Ref*, int) {}

protected:
    const char* layoutFile() const override { return "ReviveLayer.ExportJson"; }
};

class FailLayer : public BareLayer {
public:
    static FailLayer* create() { return eng::createWith<FailLayer>(); }
    bool init() override;
    void strengthenBtnHandle(eng::Ref*, int) {}
    void returnBtnHandle(eng::Ref*, int) {}
    void restartBtnHandle(eng::Ref*, int) {}

protected:
    const char* layoutFile() const override { return "FailLayer.ExportJson"; }
};

class VitoryLayer : public BareLayer {
public:
    static VitoryLayer* create() { return eng::createWith<VitoryLayer>(); }
    bool init() override;
    void restartBtnHandle(eng::Ref*, int) {}
    void continueBtnHandle(eng::Ref*, int) {}
    eng::ui::Widget* getItemImage() const { return itemImage; }

protected:
    const char* layoutFile() const override { return "VitoryLayer.ExportJson"; }

private:
    eng::ui::Widget* itemImage = nullptr;  // "ImgItem"
};

class LottoLayer : public BareLayer {
public:
    static LottoLayer* create() { return eng::createWith<LottoLayer>(); }
    bool init() override;
    void chooseCardHandle(eng::Ref*, int) {}
    void closeCardHandle(eng::Ref*, int) {}  // "BtnClose" is left unbound

protected:
    const char* layoutFile() const override { return "LottoLayer.ExportJson"; }
};

class CleanLevelLayer : public BareLayer {
public:
    using FightType = int;
    static CleanLevelLayer* create(FightType type);
    bool init(FightType) { return BareLayer::init(); }

protected:
    const char* layoutFile() const override { return ""; }
};

}  // namespace zel
