/*
 * Mirrors the content root in a temporary directory of symbolic links, so the real files are only
 * read and at most one layout is written anew. The constructor remembers the current root, builds
 * the mirror and switches FileUtils to it last; the destructor switches back and deletes the
 * mirror. The root belongs to the one shared FileUtils, so nested overrides must end in the
 * reverse order of their making.
 */
#pragma once
// A content root that is the current one but for one layout of "ui/": the layout without one
// named widget (and what it holds), or without the file at all. The previous root comes back
// when the override goes.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FileUtils.h"

namespace zel::test {

class LayoutOverride {
public:
    // An empty widget name leaves the layout out.
    LayoutOverride(const std::string& layout, const std::string& widget) {
        namespace fs = std::filesystem;
        auto& fu = eng::FileUtils::instance();
        // Saved before the early return below, since the destructor restores it in every case.
        savedRoot_ = fu.root();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zel-layout-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        if (!made) return;
        dir_ = made;
        const fs::path from(savedRoot_);
        for (const auto& entry : fs::directory_iterator(from)) {
            const fs::path name = entry.path().filename();
            if (name != "ui") {
                // The link's target is built from the saved root, which therefore has to be
                // absolute: a relative target would be resolved from inside dir_.
                fs::create_directory_symlink(entry.path(), dir_ / name);
                continue;
            }
            fs::create_directory(dir_ / "ui");
            // The layout must not be linked even when it is rewritten later: writing through the
            // link would overwrite the real file.
            for (const auto& file : fs::directory_iterator(entry.path()))
                if (file.path().filename() != layout) fs::create_symlink(file.path(), dir_ / "ui" / file.path().filename());
        }
        if (!widget.empty()) writeWithout(from / "ui" / layout, dir_ / "ui" / layout, widget);
        fu.setRoot(dir_.string());
    }
    ~LayoutOverride() {
        eng::FileUtils::instance().setRoot(savedRoot_);
        // With an error code remove_all does not throw for a file system error, which would end
        // the program from a destructor. It removes the links themselves, not what they point to.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    LayoutOverride(const LayoutOverride&) = delete;
    LayoutOverride& operator=(const LayoutOverride&) = delete;

private:
    // Searches depth first and stops at the first match, as Erase invalidates the iterators. Only
    // children are compared, so the node passed in is never dropped itself.
    static bool drop(rapidjson::Value& node, const std::string& widget) {
        if (!node.IsObject() || !node.HasMember("children") || !node["children"].IsArray()) return false;
        rapidjson::Value& kids = node["children"];
        for (auto it = kids.Begin(); it != kids.End(); ++it) {
            const auto opt = it->FindMember("options");
            if (opt != it->MemberEnd() && opt->value.IsObject() && opt->value.HasMember("name") &&
                opt->value["name"].IsString() && widget == opt->value["name"].GetString()) {
                kids.Erase(it);
                return true;
            }
            if (drop(*it, widget)) return true;
        }
        return false;
    }
    static void writeWithout(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& widget) {
        std::ifstream in(from);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        ASSERT_FALSE(doc.HasParseError()) << from;
        ASSERT_TRUE(doc.HasMember("widgetTree")) << from;
        // A widget that is not found fails the test, so a renamed widget cannot leave a test
        // running on an unchanged layout.
        ASSERT_TRUE(drop(doc["widgetTree"], widget)) << from << " has no widget " << widget;
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        doc.Accept(writer);
        std::ofstream(to) << out.GetString();
    }

    std::string savedRoot_;
    std::filesystem::path dir_;
};

}  // namespace zel::test
