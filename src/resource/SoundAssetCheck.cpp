/*
 * Collects the sound names the game needs and reports those whose file can't be found. Names from
 * the code's own lists go in first, then those read from the sound events of the skeleton JSON
 * files, all through one Needs collector that drops repeats. Since the first mention wins, a name
 * used by both is reported with the source "code". checkSoundNames then turns each name into its
 * platform file and looks it up through FileUtils.
 */
#include "resource/SoundAssetCheck.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>

#include <rapidjson/document.h>

#include "app/Audio.h"
#include "app/SoundNames.h"
#include "battle/BattleSounds.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"

namespace zel {

namespace fs = std::filesystem;

namespace {

// A view of one constant name array with its length, so arrays of different sizes can sit in one
// table. It owns nothing and relies on the arrays living as long as the program.
struct Family {
    const char* const* names;
    size_t size;
};

// The length N is deduced from the array reference, so a family that gains or loses a name needs
// no change here.
template <size_t N>
Family family(const char* const (&names)[N]) {
    return {names, N};
}

// The battle families in the order of sound::EVENT_GROUPS, then those only the code picks.
const Family kGroupFamilies[] = {family(sword), family(swordthrow), family(warior),     family(wariorSp),
                                 family(arrow), family(shoot),      family(nvyao_atk), family(nvyao_satk)};
// No event text leads to these: addEventSound looks up kGroupFamilies alone, so neededSounds has
// to add them itself.
const Family kCodeFamilies[] = {family(arrowHit), family(fall), family(hits)};

// The set answers whether a name was seen, while the vector keeps the order of first mention,
// which the set would lose by sorting.
class Needs {
public:
    void add(const std::string& name, const std::string& source) {
        if (name.empty() || !seen_.insert(name).second) return;
        list_.push_back({name, source});
    }
    void addFamily(const Family& f, const std::string& source) {
        for (size_t i = 0; i < f.size; ++i) add(f.names[i], source);
    }
    // Empties the list but not seen_, so a name added before would be refused afterwards; call it
    // once, when all names are in.
    std::vector<SoundNeed> take() { return std::move(list_); }

private:
    std::set<std::string> seen_;
    std::vector<SoundNeed> list_;
};

// A skeleton's sound-event text: a group gives its whole family, anything else is one sound.
void addEventSound(Needs& needs, const std::string& text, const std::string& source) {
    // The index g links two tables: a group at position 3 of EVENT_GROUPS takes kGroupFamilies[3].
    // Both must keep the same order, and there must be a family for every group, or the lookup
    // picks the wrong family or leaves the array.
    for (size_t g = 0; g < sound::EVENT_GROUPS.size(); ++g) {
        if (text == sound::EVENT_GROUPS[g]) {
            needs.addFamily(kGroupFamilies[g], source);
            return;
        }
    }
    needs.add(text, source);
}

// The texts of every event whose name begins with "sound" (the played sound events and the die
// sounds), with the event's default text where a key gives none.
void addSkeletonSounds(Needs& needs, const fs::path& file, const std::string& source) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    if (!eng::json::parse(text.str(), doc) || !doc.IsObject()) return;  // the skeleton check reports it
    const auto* defaults = eng::json::objectMember(doc, "events");
    const auto* animations = eng::json::objectMember(doc, "animations");
    if (!animations) return;
    for (const auto& anim : animations->GetObject()) {
        const auto* keys = eng::json::arrayMember(anim.value, "events");
        if (!keys) continue;
        for (const auto& key : keys->GetArray()) {
            const std::string name = eng::json::getString(key, "name");
            // rfind with start 0 can match at the very beginning alone, so this is a prefix test:
            // "sound2" passes, "mysound" is skipped.
            if (name.rfind("sound", 0) != 0) continue;
            std::string played;
            // A key's own text wins, even an empty one. If neither the key nor the event's default
            // gives a text, played stays empty and Needs::add ignores it.
            if (!eng::json::read(key, "string", played) && defaults) {
                if (const auto* def = eng::json::objectMember(*defaults, name.c_str()))
                    played = eng::json::getString(*def, "string");
            }
            addEventSound(needs, played, source);
        }
    }
}

}  // namespace

std::vector<SoundNeed> neededSounds(const std::string& skeletonFolder) {
    Needs needs;
    for (const char* m : sound::MUSIC) needs.add(m, "code");
    for (const char* e : sound::EFFECTS) needs.add(e, "code");
    for (const char* e : sound::COMMON_PRELOAD) needs.add(e, "code");
    for (const Family& f : kGroupFamilies) needs.addFamily(f, "code");
    for (const Family& f : kCodeFamilies) needs.addFamily(f, "code");

    // With the error code, a folder that can't be opened ends the loop instead of throwing, and
    // the result then holds just the names from the code.
    std::error_code ec;
    std::vector<fs::path> skeletons;
    for (auto it = fs::directory_iterator(skeletonFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") skeletons.push_back(it->path());
    // Directory order is unspecified. Sorting fixes which skeleton is named as the source when
    // several use the same sound, so reports can be compared between runs.
    std::sort(skeletons.begin(), skeletons.end());
    for (const auto& s : skeletons) addSkeletonSounds(needs, s, "spine/" + s.filename().string());
    return needs.take();
}

void checkSoundNames(std::ostream& out, std::vector<AssetProblem>& problems) {
    const std::string root = eng::FileUtils::instance().root();
    // An empty root means the working directory here, giving "./spine" rather than the absolute
    // path "/spine".
    const std::vector<SoundNeed> needs = neededSounds((root.empty() ? std::string(".") : root) + "/spine");
    size_t missing = 0;
    for (const SoundNeed& n : needs) {
        const std::string file = Audio::getPlatformSound(n.name);
        if (!eng::FileUtils::instance().fullPathFor(file).empty()) continue;
        ++missing;
        problems.push_back({"sound/" + file, "", "", "not in the pack (played by " + n.source + ")"});
    }
    // With 120 names and 3 of them missing this prints "sounds: 120 names, 117 found".
    out << "sounds: " << needs.size() << " names, " << needs.size() - missing << " found\n";
}

}  // namespace zel
