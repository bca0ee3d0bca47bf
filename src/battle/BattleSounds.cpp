/*
 * Picks battle sound names at random from fixed families without giving the same index of a family
 * twice running. The named getters and getSound all end in pickFrom, except getHitSound, whose
 * family has one name. The last index of each family sits in one map shared by the whole process
 * and keyed by the array's address, and resetSoundPickers empties it. pickGroupSound maps an
 * event's text to one of the getters.
 */
#include "battle/BattleSounds.h"

#include <iterator>
#include <map>

#include "engine/core/Random.h"

namespace zel {

const char* const sword[7] = {"sword1", "sword2", "sword3", "sword4", "sword5", "sword6", "sword7"};
const char* const swordthrow[3] = {"swordthrow1", "swordthrow2", "swordthrow3"};
const char* const warior[4] = {"warior1", "warior2", "warior3", "warior4"};
const char* const wariorSp[4] = {"warior_special1", "warior_special2", "warior_special3", "warior_special4"};
const char* const arrow[3] = {"arrow1", "arrow2", "arrow3"};
// The bare "shoot" sits at index 0, so the first pick after a reset is one of shoot1 to shoot3.
const char* const shoot[4] = {"shoot", "shoot1", "shoot2", "shoot3"};
const char* const nvyao_atk[4] = {"nvyao_atk1", "nvyao_atk2", "nvyao_atk3", "nvyao_atk4"};
const char* const nvyao_satk[4] = {"nvyao_satk1", "nvyao_satk2", "nvyao_satk3", "nvyao_satk4"};
const char* const arrowHit[4] = {"hit5", "hit6", "hit7", "hit8"};
const char* const fall[4] = {"fall1", "fall2", "fall3", "fall4"};
const char* const hits[1] = {"hit2"};

namespace {
template <size_t N>
void insertAll(const char* const (&family)[N], std::set<std::string>& names) {
    names.insert(std::begin(family), std::end(family));
}
}  // namespace

// Adds 26 names to whatever the set already holds; names already present are merged.
void getSoundArr(std::set<std::string>& names) {
    insertAll(swordthrow, names);
    insertAll(warior, names);
    insertAll(wariorSp, names);
    insertAll(arrow, names);
    insertAll(shoot, names);
    insertAll(nvyao_atk, names);
    insertAll(nvyao_satk, names);
}

namespace {

// Keyed by address, not by content: two arrays with equal names keep separate memories.
std::map<const void*, int>& lastPicks() {
    static std::map<const void*, int> picks;
    return picks;
}

// Draws until the index differs from this picker's last one (0 at first, so a first pick is
// never the first name); a family of one has nothing else to give.
std::string pickFrom(const char* const* family, size_t n) {
    if (!family || n == 0) return std::string();
    int& last = lastPicks().try_emplace(family, 0).first->second;
    // Must come before the loop: with one name every draw gives index 0, which equals last, and
    // the loop would never end.
    if (n == 1) return family[0];
    int i;
    // The mask keeps the draw within a non-negative int. With 7 names and last at 0, a draw of 14
    // gives 0 and is repeated, while 15 gives 1 and is taken.
    do i = static_cast<int>((eng::cosmeticRandom()() & 0x7fffffffu) % n);
    while (i == last);
    last = i;
    return family[i];
}

template <size_t N>
std::string pick(const char* const (&family)[N]) {
    return pickFrom(family, N);
}

}  // namespace

// The sign is tested before the cast, since -1 as a size_t would be a huge count.
std::string getSound(const char* const* names, int n) { return n > 0 ? pickFrom(names, size_t(n)) : std::string(); }

std::string getSwordSound() { return pick(sword); }
std::string getSwordthrowSound() { return pick(swordthrow); }
std::string getWariorSound() { return pick(warior); }
std::string getWariorSpSound() { return pick(wariorSp); }
std::string getArrowSound() { return pick(arrow); }
std::string getShootSound() { return pick(shoot); }
std::string getNvyaoAtkSound() { return pick(nvyao_atk); }
std::string getNvYaoSatkSound() { return pick(nvyao_satk); }
std::string getArrowHitSound() { return pick(arrowHit); }
std::string getFallSound() { return pick(fall); }
std::string getHitSound() {
    (void)eng::cosmeticRandom()();  // one draw, as every picker makes
    return hits[0];
}

std::string pickGroupSound(const std::string& text) {
    if (text == "sword") return getSwordSound();
    if (text == "swordthrow") return getSwordthrowSound();
    if (text == "warior") return getWariorSound();
    if (text == "warior_special") return getWariorSpSound();
    if (text == "arrow") return getArrowSound();
    if (text == "shoot") return getShootSound();
    if (text == "nvyao_atk") return getNvyaoAtkSound();
    if (text == "nvyao_satk") return getNvYaoSatkSound();
    // Matching is exact, so "sword1" comes back as it is, with no draw and no change to the last
    // picks.
    return text;
}

void resetSoundPickers() { lastPicks().clear(); }

}  // namespace zel
