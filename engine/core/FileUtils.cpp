#include "engine/core/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace eng {
namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils f;
    return f;
}

void FileUtils::setRoot(const std::string& dir) { root_ = dir; }

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

bool FileUtils::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (!isSafeName(name)) return {};
    std::error_code ec;
    auto tryPath = [&](const fs::path& p) { return fs::is_regular_file(p, ec); };
    const fs::path root = root_.empty() ? fs::path(".") : fs::path(root_);
    for (const auto& sp : searchPaths_) {
        fs::path p = root / sp / name;
        if (tryPath(p)) return p.string();
    }
    fs::path p = root / name;
    return tryPath(p) ? p.string() : std::string();
}

std::optional<std::string> FileUtils::readTextAt(const std::string& path) {
    // Read whole: a regular file's size first, then one read (more when it grows meanwhile).
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        text.resize(static_cast<size_t>(st.st_size));
        text.resize(std::fread(text.data(), 1, text.size(), f));
    }
    char buf[4096];
    while (!std::ferror(f)) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n == 0) break;
        text.append(buf, n);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readTextAt(path);
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name) const {
    auto text = readText(name);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

void FileUtils::setWritableDir(const std::string& dir) {
    writable_ = dir.empty() ? "./" : dir;
    if (writable_.back() != '/') writable_ += '/';
    std::error_code ec;
    fs::create_directories(writable_, ec);
}

}  // namespace eng
