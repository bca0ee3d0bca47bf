#pragma once
// Reads skeleton data from the JSON export of the skeleton tools (3.x exports).
// Touches no shared mutable state and makes no GL call, so it may run on a worker thread.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class Atlas;

class SkeletonJson {
public:
    // Parses JSON text. Region and mesh attachments take their regions from atlas; with a null
    // atlas they carry none. scale multiplies every length. name labels messages (the file).
    // Null and a message naming the file in error when the text is malformed or uses what this
    // runtime does not support (transform and path constraints, ik stretch and softness, path and
    // clipping attachments).
    static std::shared_ptr<const SkeletonData> parse(const std::string& text, const Atlas* atlas, float scale,
                                                     const std::string& name, std::string& error);
    // Reads a file by full path and parses it; on failure writes the error line and the message
    // to the log and returns null.
    static std::shared_ptr<const SkeletonData> loadFile(const std::string& path, const Atlas* atlas, float scale = 1);
};

}  // namespace eng::skel
