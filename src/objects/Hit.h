#pragma once
// What a strike shows: the spark's rotation and the blood effects by level.
namespace zel {

class Hit {
public:
    // Blood effect animations of the skeleton "blood", by index.
    static constexpr const char* BLOOD_NAMES[12] = {"tiny0", "tiny1", "tiny0", "tiny1", "small0", "small1",
                                                    "mid0",  "mid1",  "big0",  "big1",  "big0",   "big1"};
    // The attacker's attack number modulo 9 picks -40 to 40 degrees in steps of 10; the hit
    // direction is not used.
    static float calcRotate(int dir, unsigned seqno);
    // The first index of the six a blood level of 1 to 4 draws from; -1 for other levels.
    static int bloodFirstIndex(int level) { return level >= 1 && level <= 4 ? 2 * (level - 1) : -1; }
};

}  // namespace zel
