// World positions (bones, then the region, mesh and bounding box vertices of every slot) of every
// sample skeleton, stepped at 1/60 s through one and a half loops of each animation, against
// poses.golden: the positions the runtime gave before its curve tables and transform work.
// Setting ZEL_RECORD_POSES to a file path writes the current positions there instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng::skel;

namespace {
// The largest gap allowed for one coordinate. The golden file keeps four decimals, so its rounding
// can use up about 0.00005 of this.
constexpr float kTolerance = 1e-3f;
// Sets the spacing of the samples, not an exact count: the first and the last step are both kept,
// so a long enough animation leaves nine poses.
constexpr int kPosesPerAnimation = 8;

// Skeleton files by name; each loads with the atlas of the same stem when there is one.
const char* const kAssets[] = {"gorrun", "hand", "nvyao", "zhanligundong"};
const char* const kFixtures[] = {"ik", "mesh", "skins", "timing", "brute"};

// Gives null when the skeleton does not load, which the caller asserts on. A stem without a
// readable atlas file loads with a null atlas instead of failing.
std::shared_ptr<const SkeletonData> loadSample(const std::string& stem) {
    const bool hasAtlas = eng::FileUtils::readTextAt(stem + ".atlas").has_value();
    auto atlas = hasAtlas ? Atlas::loadFile(stem + ".atlas") : nullptr;
    return SkeletonJson::loadFile(stem + ".json", atlas.get());
}

// Values follow the order of slots(), not the draw order, so a draw order key leaves the layout
// alone, while an attachment that appears or vanishes changes the count.
std::vector<float> worldPositions(const Skeleton& skeleton) {
    std::vector<float> out;
    for (const auto& b : skeleton.bones()) {
        out.push_back(b->worldX);
        out.push_back(b->worldY);
    }
    std::vector<float> vertices;
    for (const auto& slot : skeleton.slots()) {
        const Attachment* a = slot->attachment();
        if (!a) continue;
        if (a->type() == AttachmentType::Region) {
            vertices.resize(8);
            static_cast<const RegionAttachment*>(a)->computeWorldVertices(*slot, vertices.data());
        } else if (a->type() == AttachmentType::Mesh || a->type() == AttachmentType::BoundingBox) {
            const auto* v = static_cast<const VertexAttachment*>(a);
            // This length counts floats, two per vertex: a mesh of three vertices needs 6.
            vertices.resize(static_cast<size_t>(v->worldVerticesLength));
            v->computeWorldVertices(*slot, vertices.data());
        } else {
            // The buffer is shared by the slots and still holds an earlier slot's vertices, so
            // falling through to the insert would append those again.
            continue;
        }
        out.insert(out.end(), vertices.begin(), vertices.end());
    }
    return out;
}

// "<sample> <animation> <step>" to the positions after that many steps.
using Poses = std::map<std::string, std::vector<float>>;

// Each animation gets a new skeleton and state, so no pose carries over from the one before it.
void posesOf(const std::string& sample, const SkeletonData& data, const std::shared_ptr<const SkeletonData>& ptr,
             Poses& out) {
    for (const auto& animation : data.animations) {
        Skeleton skeleton(ptr);
        AnimationState state(skeleton);
        state.setAnimation(0, animation->name(), true);
        // A 1 s animation gives 1 * 60 * 1.5 = 90 steps. The lower bound of 1 gives a zero-length
        // animation a pose too.
        const int steps = std::max(1, static_cast<int>(std::ceil(animation->duration() * 60 * 1.5f)));
        int next = 0;
        for (int step = 1; step <= steps; ++step) {
            state.update(1.0f / 60);
            // Has to follow the update: positions are read from the world values, which are
            // derived from the pose the animation has just set.
            skeleton.updateWorldTransform();
            // With 90 steps the thresholds are 0, 11, 22, 33, 45, 56, 67, 78 and 90, so step 1 is
            // kept, then 11, 22 and so on to 90. Very short animations keep every step.
            if (step < steps * next / kPosesPerAnimation && step != steps) continue;
            ++next;
            out[sample + " " + animation->name() + " " + std::to_string(step)] = worldPositions(skeleton);
        }
    }
}

Poses currentPoses() {
    Poses poses;
    // A failed assertion returns from this lambda alone, so the remaining samples are still posed.
    auto add = [&](const std::string& sample, const std::string& stem) {
        auto data = loadSample(stem);
        ASSERT_TRUE(data) << stem;
        posesOf(sample, *data, data, poses);
    };
    for (const char* a : kAssets) add(std::string(a) + ".json", skeltest::asset(a));
    for (const char* f : kFixtures) add(std::string("fixtures/") + f + ".json", skeltest::fixture(f));
    return poses;
}

// A file that cannot be opened gives an empty map. Fields are split at blanks, so sample and
// animation names must not contain any.
Poses readGolden(const std::string& path) {
    Poses poses;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string sample, animation, step;
        size_t count = 0;
        fields >> sample >> animation >> step >> count;
        std::vector<float>& values = poses[sample + " " + animation + " " + step];
        values.resize(count);
        for (float& v : values) fields >> v;
        // Reached with a failed stream when the line holds fewer numbers than its count. The
        // failure is not fatal, so later lines are still read.
        if (!fields) ADD_FAILURE() << path << ": bad line for " << sample << " " << animation << " " << step;
    }
    return poses;
}

void writeGolden(const std::string& path, const Poses& poses) {
    std::ofstream out(path);
    out << "# <skeleton> <animation> <steps of 1/60 s> <count> then the world x, y of every bone, then of the\n"
           "# vertices of every slot's region, mesh or bounding box. Written by PoseGoldenTest (ZEL_RECORD_POSES).\n";
    char number[32];
    for (const auto& [key, values] : poses) {
        out << key << ' ' << values.size();
        for (float v : values) {
            std::snprintf(number, sizeof number, " %.4f", static_cast<double>(v));
            // A value such as -0.00001 prints as -0.0000. Dropping the sign keeps rounding noise
            // around zero from changing the recorded text.
            out << (std::string(number) == " -0.0000" ? " 0.0000" : number);
        }
        out << '\n';
    }
}
}  // namespace

TEST(SkeletonPoses, EverySampleKeepsItsWorldPositions) {
    const Poses poses = currentPoses();
    if (const char* record = std::getenv("ZEL_RECORD_POSES")) {
        writeGolden(record, poses);
        GTEST_SKIP() << "recorded " << poses.size() << " poses in " << record;
    }
    const Poses golden = readGolden(skeltest::fixture("poses.golden"));
    // Equal sizes here, plus finding each current key in the loop below, prove that both maps hold
    // the same keys.
    ASSERT_EQ(golden.size(), poses.size());
    std::map<std::string, float> worst;  // per sample
    for (const auto& [key, values] : poses) {
        auto it = golden.find(key);
        ASSERT_NE(it, golden.end()) << key;
        ASSERT_EQ(it->second.size(), values.size()) << key;
        float poseWorst = 0;
        size_t at = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            const float d = std::fabs(values[i] - it->second[i]);
            // Comparisons with NaN are false, so it needs its own test. Differences of 0.2, NaN,
            // 0.5 end with NaN at index 1, and the check after the loop then fails.
            if (!std::isnan(poseWorst) && (std::isnan(d) || d > poseWorst)) {  // a NaN stays the worst
                poseWorst = d;
                at = i;
            }
        }
        // The message is built only on failure, and an empty pose keeps a worst of 0, so
        // values[at] is not read for it.
        EXPECT_LE(poseWorst, kTolerance) << key << ": value " << at << " is " << values[at] << ", was "
                                         << it->second[at];
        // The key up to its first blank is the sample, such as "hand.json", so its animations and
        // steps share one entry.
        float& w = worst[key.substr(0, key.find(' '))];
        w = std::max(w, poseWorst);
    }
    for (const auto& [sample, w] : worst) RecordProperty(sample, std::to_string(w));
}
