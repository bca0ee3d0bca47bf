#pragma once
// Shared by the fuzz targets: a private content root in a temporary folder where each input is
// written as the file the reader loads, and a silent log (a reader's error lines are expected).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A temporary folder, removed when the process ends normally. In memory (/dev/shm) unless
// TMPDIR says otherwise: every input is written, and the save store syncs its file.
class TempRoot {
public:
    TempRoot() {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/zelfuzz-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) dir_ = buf.data();
    }
    ~TempRoot() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::string& dir() const { return dir_; }
    // Writes bytes as the file name below the folder (creating its folders).
    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path p = std::filesystem::path(dir_) / name;
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string dir_;
};

// The temporary folder of the target's process.
inline const TempRoot& tempRoot() {
    static TempRoot root;
    return root;
}

// Makes the temporary folder the content root, searched first, then the given folders.
inline const TempRoot& useTempRoot(std::vector<std::string> searchPaths = {}) {
    const TempRoot& root = tempRoot();
    searchPaths.insert(searchPaths.begin(), root.dir());
    eng::FileUtils::instance().setRoot(root.dir());
    eng::FileUtils::instance().setSearchPaths(std::move(searchPaths));
    return root;
}

inline void silenceLog() {
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
}

// A file of the test fixtures or the content pack, read once at start-up.
inline std::string readFixture(const std::string& path) {
    return eng::FileUtils::readTextAt(path).value_or(std::string());
}

}  // namespace fuzz
