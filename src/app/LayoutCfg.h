#pragma once
// Entry to the UI layout loader: every screen builds its widget tree through it.
#include <string>

namespace eng::ui { class Widget; }

namespace zel::vorc {

// The root widget of the layout file (".ExportJson"), or null with the error line.
eng::ui::Widget* getLayoutCfg(const std::string& fileName);

}  // namespace zel::vorc
