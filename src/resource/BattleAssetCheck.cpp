/*
 * Compares the names in the battle tables and in the code's own lists with the skeletons,
 * pictures, particles and sprite frames of the pack. One Skeletons cache is handed through the
 * enemy, projectile, pet and code checks, so a skeleton named by several rows is parsed once.
 * Findings are appended to the caller's list with file, row and field, and a failed check does not
 * stop the later ones. The frame check stands apart: it reads the sheets straight from disk and
 * needs no tables.
 */
#include "resource/BattleAssetCheck.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/media/Plist.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "objects/Hit.h"
#include "objects/Mob.h"
#include "objects/Pet.h"
#include "objects/Projectile.h"
#include "resource/CodeAssets.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "sprites/UnitSprite.h"

namespace zel {

namespace {

using SkeletonPtr = std::shared_ptr<const eng::skel::SkeletonData>;

// The skeletons the checks name, each read once: the skeleton, or null and what is wrong.
class Skeletons {
public:
    // A failed read is stored as well, as a null pointer with its reason, so a broken skeleton is
    // not read again and gives the same message to whoever asks next. The error text is
    // overwritten on success too, with an empty string. The returned reference points into a map
    // node and stays valid when further skeletons are added.
    const SkeletonPtr& get(const std::string& name, std::string& error) {
        auto it = read_.find(name);
        if (it == read_.end()) {
            std::string why;
            SkeletonPtr data = readSkeleton(name, why);
            it = read_.emplace(name, std::make_pair(std::move(data), std::move(why))).first;
        }
        error = it->second.second;
        return it->second.first;
    }

    // Empty when the skeleton holds every animation, else what it lacks.
    std::string lacks(const std::string& name, const std::string& anim) {
        // A skeleton that cannot be read gives its read error here whatever the animation, so
        // callers that ask for several animations get the same text several times.
        std::string error;
        const SkeletonPtr& data = get(name, error);
        if (!data) return error;
        return data->findAnimation(anim) ? std::string() : "skeleton \"" + name + "\" has no animation \"" + anim + "\"";
    }

private:
    // Needs both the .json and the .atlas under the same name. When both are missing only the
    // .json is named in the message. On failure the result is null and the error is filled; on
    // success the error is left alone.
    static SkeletonPtr readSkeleton(const std::string& name, std::string& error) {
        auto& files = eng::FileUtils::instance();
        const std::string json = files.fullPathFor(name + ".json");
        const std::string atlasPath = files.fullPathFor(name + ".atlas");
        if (json.empty() || atlasPath.empty()) {
            error = "no skeleton \"" + name + "\" (" + name + (json.empty() ? ".json" : ".atlas") + " missing)";
            return nullptr;
        }
        const auto atlasText = eng::FileUtils::readTextAt(atlasPath);
        const auto jsonText = eng::FileUtils::readTextAt(json);
        std::string why;
        auto atlas = atlasText ? eng::skel::Atlas::parse(*atlasText, "", why) : nullptr;
        // The atlas is parsed first because the skeleton parser takes it as input. An unreadable
        // text or a failed atlas skips this parse, and the null result leads to the message below,
        // with the parser's reason if it gave one.
        SkeletonPtr data = atlas && jsonText ? eng::skel::SkeletonJson::parse(*jsonText, atlas.get(), 1.f, name, why) : nullptr;
        if (!data) error = "skeleton \"" + name + "\" cannot be read" + (why.empty() ? std::string() : ": " + why);
        return data;
    }

    std::map<std::string, std::pair<SkeletonPtr, std::string>> read_;
};

void enemies(const ResourceManager& rm, Skeletons& skeletons, std::vector<AssetProblem>& out) {
    for (const auto& [id, mob] : rm.mobTable()) {
        const std::string row = std::to_string(id), name = mob->avatar.str();
        if (name.empty()) continue;  // the table schema reports a missing avatar
        std::string error;
        if (!skeletons.get(name, error)) {
            out.push_back({"data/mob.json", row, "avatar", error});
            // Without this skip, the one missing skeleton would be reported again for every
            // animation the enemy plays.
            continue;
        }
        for (const std::string& anim : Mob::playedAnimations(*mob)) {
            const std::string lack = skeletons.lacks(name, anim);
            // The problem is put on the walk field when the missing animation is the one that
            // field names, otherwise on avatar, so that the row can be corrected in the right
            // column.
            if (!lack.empty()) out.push_back({"data/mob.json", row, anim == mob->walk.view() ? "walk" : "avatar", lack});
        }
    }
}

// The kind decides what is looked up: a picture file, two fixed animations on the sprite's
// skeleton, or the skeleton and animation pairs of the two states. The hit effect is checked for
// any kind. Skeleton lookups are first gathered in a list and then tested in one loop.
void projectiles(const ResourceManager& rm, Skeletons& skeletons, std::vector<AssetProblem>& out) {
    for (const auto& [id, p] : rm.projectileTable()) {
        const std::string row = std::to_string(id);
        if (p->type == Projectile::KIND_STRAIGHT) {
            const std::string picture = "projectile/" + p->sprite.str() + ".png";
            if (!eng::FileUtils::instance().exists(picture))
                out.push_back({"data/projectile.json", row, "sprite", "no picture \"" + picture + "\""});
        }
        // The skeletons it plays: (field, skeleton, animation).
        std::vector<std::array<std::string, 3>> plays;
        if (p->type == Projectile::KIND_ANIM_STRAIGHT) {
            for (const char* anim : {AnimStraightProjectile::FLY_ANIM_NAME, AnimStraightProjectile::EXPLODE_ANIM_NAME})
                plays.push_back({"sprite", p->sprite.str(), anim});
        }
        if (p->type == Projectile::KIND_SKYFALL) {
            for (const auto& [field, text] : {std::pair<const char*, std::string>{"state0", p->state0.str()},
                                              {"state1", p->state1.str()}}) {
                std::string skeleton, anim;
                // A state text has to split into skeleton and animation. An empty state0 is
                // accepted, but an empty state1 is a problem: field[5] is the last character of
                // the field name, '1' for "state1" and '0' for "state0".
                if (Projectile::splitState(text, skeleton, anim))
                    plays.push_back({field, skeleton, anim});
                else if (!text.empty() || field[5] == '1')
                    out.push_back({"data/projectile.json", row, field, "\"" + text + "\" is not skeleton/animation"});
            }
        }
        const std::string hit = p->hit.str();
        // An empty text and the word "none" both mean that there is no hit effect to look up.
        if (!hit.empty() && hit != "none") plays.push_back({"hit", hit, UnitSprite::HIT_ANIM_NAME});
        std::string said;  // a missing skeleton is named once
        for (const auto& [field, skeleton, anim] : plays) {
            const std::string lack = skeletons.lacks(skeleton, anim);
            // Only the message just before is compared. If the sprite's skeleton is missing, its
            // fly and explode lookups give the same text and one line is reported; if only the two
            // animations are missing, the texts differ and both are reported.
            if (!lack.empty() && lack != said) out.push_back({"data/projectile.json", row, field, lack});
            said = lack;
        }
    }
}

// The skeleton of every pet row with the animations the pet plays, and the acts of its skill at
// every training level in the skeletons of the hero, who casts it when the player calls the pet.
void pets(const ResourceManager& rm, Skeletons& skeletons, std::vector<AssetProblem>& out) {
    static constexpr const char* kHeroSkeletons[] = {"warrior", "warriornew"};
    for (const auto& [id, pet] : rm.petPropTable()) {
        const std::string row = std::to_string(id), name = pet->sprite.str();
        std::string error;
        if (name.empty()) {
            out.push_back({"data/petProp.json", row, "sprite", "no skeleton named"});
        } else if (!skeletons.get(name, error)) {
            out.push_back({"data/petProp.json", row, "sprite", error});
        } else {
            for (const std::string& anim : Pet::playedAnimations(*pet)) {
                const std::string lack = skeletons.lacks(name, anim);
                if (!lack.empty()) out.push_back({"data/petProp.json", row, "sprite", lack});
            }
        }
        std::vector<std::string> casts;
        // The levels of a pet skill have consecutive ids starting at skillId: with skillId 500,
        // level 1 is 500 and level 3 is 502. A level without a skill row is passed over here. The
        // acts gather in one list without repeats, so an act shared by several levels is checked
        // once per hero skeleton.
        for (int level = 1; level <= kPetTrainLevels; ++level)
            if (const SkillData* skill = rm.getSkillData(pet->skillId + level - 1)) skill->appendActs(casts);
        for (const char* hero : kHeroSkeletons)
            for (const std::string& anim : casts) {
                const std::string lack = skeletons.lacks(hero, anim);
                if (!lack.empty()) out.push_back({"data/petProp.json", row, "skillId", "the hero's cast: " + lack});
            }
    }
}

// Every skeleton and animation the code plays by its own name.
void codePlays(Skeletons& skeletons, std::vector<AssetProblem>& out) {
    // A null animation asks only whether the skeleton can be read, for entries whose animation is
    // picked at run time.
    auto check = [&](const char* name, const char* anim) {
        std::string lack;
        if (anim) lack = skeletons.lacks(name, anim);
        else skeletons.get(name, lack);
        if (!lack.empty()) out.push_back({"spine", "", "", "the code plays: " + lack});
    };
    for (const asset::Play& p : asset::PLAYS) check(p.skeleton, p.animation);
    // The blood entry in PLAYS has no animation, so its animations are checked here from the list
    // in Hit.
    for (const char* anim : Hit::BLOOD_NAMES) check(asset::SKEL_BLOOD, anim);
}

void petCutIn(const ResourceManager& rm, std::vector<AssetProblem>& out) {
    for (const char* particles : {"yujing1.plist", "yujing2.plist"})
        if (!eng::FileUtils::instance().exists(particles))
            out.push_back({"particles", "", "", std::string("the pets' cut-in: no particles \"") + particles + "\""});
    auto& frames = eng::SpriteFrameCache::instance();
    // Frames are found by name in the shared cache, so the sheet has to be added before the loop
    // asks for them.
    frames.addSpriteFramesWithFile("PetImageBack.plist");  // the sheet the battle has loaded
    for (const auto& [id, pet] : rm.petPropTable()) {
        // The icon number becomes part of the frame name: icon 7 asks for "PetImage/7.png".
        const std::string frame = "PetImage/" + std::to_string(pet->icon) + ".png";
        if (!frames.getSpriteFrameByName(frame))
            out.push_back({"data/petProp.json", std::to_string(id), "icon", "no sprite frame \"" + frame + "\" in PetImageBack"});
    }
}

}  // namespace

void checkBattleMedia(const ResourceManager& rm, std::vector<AssetProblem>& out) {
    Skeletons skeletons;
    enemies(rm, skeletons, out);
    projectiles(rm, skeletons, out);
    pets(rm, skeletons, out);
    petCutIn(rm, out);
    codePlays(skeletons, out);
}

void checkCodeFrames(std::vector<AssetProblem>& out) {
    namespace fs = std::filesystem;
    const fs::path root = eng::FileUtils::instance().root().empty() ? "." : eng::FileUtils::instance().root();
    // The frame names of every sheet of the pack (a screen loads the one it draws from), read
    // from the sheets themselves: the frame cache is left as it is.
    std::set<std::string> names;
    std::error_code ec;
    // The error code form is used so that an unreadable folder ends the walk instead of throwing.
    // If the root itself cannot be opened, no names are gathered and every frame in the list is
    // reported.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), root);
        // The first part of the relative path is the top folder, so "particles/a.plist" is left
        // out: particle files share the extension with the sheets.
        if (!it->is_regular_file() || rel.extension() != ".plist" || *rel.begin() == "particles") continue;
        std::string why;
        const auto plist = eng::plist::readAt(it->path().string(), &why);
        const auto sheet = plist ? eng::parseSheet(*plist, rel.string(), why) : std::nullopt;
        // A plist that cannot be read or is no sheet adds no names and no problem of its own; it
        // shows up only through frames that are then found nowhere.
        if (sheet)
            for (const auto& f : sheet->frames) names.insert(f.name);
    }
    for (const char* name : asset::FRAMES)
        if (!names.count(name))
            out.push_back({"ui", "", "", std::string("the code draws: no sprite frame \"") + name + "\" in any sheet"});
}

}  // namespace zel
