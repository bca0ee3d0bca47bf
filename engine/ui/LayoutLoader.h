#pragma once
// Builds widget trees from layout files (".ExportJson", see docs/layout-format.md).
#include <string>

#include "engine/ui/LayoutFormat.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// Loads a layout of the content pack (through FileUtils) and builds its tree, with its
// animations kept by the root. Null, with an error line naming the file and the widget,
// when the file is missing or outside the supported subset. Autoreleased.
Widget* loadLayout(const std::string& fileName);
// Builds a tree from a parsed layout.
Widget* buildLayout(const LayoutDesc& desc);

// For the asset checker: reads and validates the layout at a full path; its sheets and image
// files are looked up in the content pack (FileUtils).
bool checkLayoutFile(const std::string& path, std::string& error);

}  // namespace eng::ui
