#include "gui/MainUILayer.h"

namespace zel {
namespace {
MainUILayer* currentLayer = nullptr;
}

MainUILayer* MainUILayer::current() { return currentLayer; }
void MainUILayer::setCurrent(MainUILayer* layer) { currentLayer = layer; }

MainUILayer::~MainUILayer() {
    if (currentLayer == this) currentLayer = nullptr;
}

}  // namespace zel
