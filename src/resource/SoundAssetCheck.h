#pragma once
// The asset checker's part for sounds: every name the game plays (the sound-name list, the
// preloaded effects, the battle families) and every sound the pack's skeletons name in their
// sound events must be a file of the pack's sound folders.
#include <iosfwd>
#include <string>
#include <vector>

#include "resource/ItemMetaAssetCheck.h"

namespace zel {

// Where a needed sound comes from.
struct SoundNeed {
    std::string name;
    std::string source;  // "code", or the skeleton file naming it
};

// Every sound the code and the skeletons of the folder play, each once, in a stable order.
std::vector<SoundNeed> neededSounds(const std::string& skeletonFolder);
// Prints "sounds: N names" and appends one problem per sound the search paths do not find.
void checkSoundNames(std::ostream& out, std::vector<AssetProblem>& problems);

}  // namespace zel
