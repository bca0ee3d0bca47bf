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

// The pickers: one member of a family at random (cosmetic stream), never the one picked last
// from that family when the family has more than one.
// The same picker over any array of n names, remembered by the array.
std::string getSound(const char* const* names, int n);
std::string getSwordSound();
std::string getSwordthrowSound();
std::string getWariorSound();
std::string getWariorSpSound();
std::string getArrowSound();
std::string getShootSound();
std::string getNvyaoAtkSound();
std::string getNvYaoSatkSound();
std::string getArrowHitSound();
std::string getFallSound();
std::string getHitSound();
// A sound event's text: a group name ("sword", "swordthrow", "warior", "warior_special",
// "arrow", "shoot", "nvyao_atk", "nvyao_satk") gives a member, any other text itself.
std::string pickGroupSound(const std::string& text);
// Forgets the last picks (tests, a new battle).
void resetSoundPickers();

// Inserts every name of the families the resource loader preloads: swordthrow, warior,
// wariorSp, arrow, shoot, nvyao_atk and nvyao_satk (not sword, arrowHit, fall or hits).
void getSoundArr(std::set<std::string>& names);

}  // namespace zel
