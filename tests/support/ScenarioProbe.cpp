// What the scenario tests look at after a run of the host:
//   scenario_probe store DB KEY    prints the value stored under KEY in the save store DB
//   scenario_probe pixel PNG X Y   prints "W H R G B A": the picture's size and one pixel (origin top left)
//   scenario_probe colours PNG [X Y W H]
//                                  prints how many distinct colours the picture holds (in the
//                                  rectangle of W x H pixels from X Y, origin top left, when given)
// Exit 0, or 2 with a message when the key, file or pixel is not there.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "engine/media/Image.h"

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "scenario_probe: %s\n", why.c_str());
    return 2;
}

int store(const char* path, const char* key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return fail(std::string(path) + ": " + why);
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    int status = 0;
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st, 0);
        std::printf("%s\n", text ? reinterpret_cast<const char*>(text) : "");
    } else if (rc == SQLITE_DONE) {
        status = fail(std::string(path) + ": no key " + key);
    } else {
        status = fail(std::string(path) + ": " + sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return status;
}

int pixel(const char* path, int x, int y) {
    std::string why;
    auto img = eng::decodePngAt(path, &why);
    if (!img) return fail(std::string(path) + ": " + why);
    if (x < 0 || y < 0 || x >= img->width || y >= img->height) return fail("pixel outside the picture");
    const uint8_t* p = &img->rgba[(static_cast<size_t>(y) * static_cast<size_t>(img->width) + static_cast<size_t>(x)) * 4];
    std::printf("%d %d %d %d %d %d\n", img->width, img->height, p[0], p[1], p[2], p[3]);
    return 0;
}

int colours(const char* path, int x0, int y0, int w, int h) {
    std::string why;
    auto img = eng::decodePngAt(path, &why);
    if (!img) return fail(std::string(path) + ": " + why);
    if (w < 0) {
        x0 = y0 = 0;
        w = img->width;
        h = img->height;
    }
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > img->width || y0 + h > img->height)
        return fail(std::string(path) + ": the rectangle is not inside the picture");
    std::unordered_set<uint32_t> seen;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const size_t i = (static_cast<size_t>(y) * img->width + x) * 4;
            seen.insert(static_cast<uint32_t>(img->rgba[i]) << 24 | static_cast<uint32_t>(img->rgba[i + 1]) << 16 |
                        static_cast<uint32_t>(img->rgba[i + 2]) << 8 | img->rgba[i + 3]);
        }
    std::printf("%zu\n", seen.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "store" && argc == 4) return store(argv[2], argv[3]);
    if (what == "pixel" && argc == 5) return pixel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (what == "colours" && argc == 3) return colours(argv[2], 0, 0, -1, -1);
    if (what == "colours" && argc == 7)
        return colours(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    return fail("usage: scenario_probe store DB KEY | pixel PNG X Y | colours PNG [X Y W H]");
}
