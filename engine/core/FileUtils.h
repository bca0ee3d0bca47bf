#pragma once
// Resource files: one content root, ordered search paths below it, a writable directory.
// Names that come from data never leave the root: absolute names and ".." are refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    void setRoot(const std::string& dir);
    const std::string& root() const { return root_; }
    // Search paths relative to the root, tried in order before the root itself.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // True when the name may be looked up: relative, no "..", no empty name.
    static bool isSafeName(const std::string& name);
    // Full path of the first match, or "" (refused or not found).
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;
    // Read a file by a full path (already resolved).
    static std::optional<std::string> readTextAt(const std::string& path);

    void setWritableDir(const std::string& dir);
    // Ends with '/'.
    const std::string& writableDir() const { return writable_; }

private:
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_ = "./";
};

}  // namespace eng
