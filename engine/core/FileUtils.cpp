#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    // No ".." among the parts between separators.
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

namespace {

// dir / part as std::filesystem joins them: an absolute part replaces dir; otherwise one
// separator goes between them unless dir is empty or ends with one.
void appendPart(std::string& dir, const std::string& part) {
    if (!part.empty() && part.front() == '/') {
        dir = part;
        return;
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    dir += part;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (!isSafeName(name)) return {};
    // Built as text: the path is asked for every file the game opens.
    const std::string root = root_.empty() ? std::string(".") : root_;
    std::string p;
    for (const auto& sp : searchPaths_) {
        p = root;
        appendPart(p, sp);
        appendPart(p, name);
        if (isRegularFile(p)) return p;
    }
    p = root;
    appendPart(p, name);
    return isRegularFile(p) ? p : std::string();
}

std::optional<std::string> FileUtils::readTextAt(const std::string& path) {
    // Read whole: a regular file's size first, then one read (more when it grows meanwhile).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) text.resize(static_cast<size_t>(st.st_size));
    // Fills buf; the bytes read, or -1 on an error.
    auto fill = [fd](char* buf, size_t size) -> ssize_t {
        size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, buf + got, size - got);
            // A signal can interrupt the read before any byte arrives; that is no failure, so it
            // is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(got);
    };
    ssize_t got = fill(text.data(), text.size());
    if (got >= 0) {
        // A file that shrank after fstat gives fewer bytes than were reserved; this drops the
        // zero-filled tail.
        text.resize(static_cast<size_t>(got));
        // What lies beyond the size seen: a file that grew, or one of no known size.
        char more[4096];
        do {
            // With 10 bytes seen at first and 5000 present, the rounds add 4096 and 894; the short
            // one marks the end.
            got = fill(more, sizeof more);
            if (got > 0) text.append(more, static_cast<size_t>(got));
        } while (got == static_cast<ssize_t>(sizeof more));
    }
    ::close(fd);
    if (got < 0) return std::nullopt;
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
    // Keeps writable_ from being empty, which back() below relies on.
    writable_ = dir.empty() ? "./" : dir;
    if (writable_.back() != '/') writable_ += '/';
    std::error_code ec;
    fs::create_directories(writable_, ec);
}

}  // namespace eng
