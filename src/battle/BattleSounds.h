#pragma once
// The battle sound families: arrays of sound names a picker chooses from.
#include <set>
#include <string>

namespace zel {

extern const char* const sword[7];
extern const char* const swordthrow[3];
extern const char* const warior[4];
extern const char* const wariorSp[4];
extern const char* const arrow[3];
extern const char* const shoot[4];
extern const char* const nvyao_atk[4];
extern const char* const nvyao_satk[4];
extern const char* const arrowHit[4];
extern const char* const fall[4];
extern const char* const hits[1];

// Inserts every name of the families the resource loader preloads: swordthrow, warior,
// wariorSp, arrow, shoot, nvyao_atk and nvyao_satk (not sword, arrowHit, fall or hits).
void getSoundArr(std::set<std::string>& names);

}  // namespace zel
