#pragma once
// The save store: every save document of the player's progress, kept in memory as a JSON
// document under a text key, loaded from one key-value file at start-up, written back on flush.
// Changed keys are marked dirty; a flush takes a snapshot of every dirty document, and the
// snapshots of one frame are committed in one transaction off the main thread, starting with
// the next frame, or with the first frame after the previous commit ended (the frame never waits
// for the disk); `sync` waits for all of it. Unreadable stored texts are kept aside and older
// documents completed from the defaults (docs/save-store.md). Main thread only.
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Value.h"

namespace eng {
template <class T> class RefVector;
class StoreWriter;
struct StoreOutcome;
}  // namespace eng

namespace zel {

struct LevelRecord;
class SlotList;
class EquipSlot;
struct PetSlot;

class DataCenter {
public:
    using Document = rapidjson::Document;

    static constexpr const char* DB_NAME = "ZelZorv";

    static constexpr const char* G_BASE = "G_Base";
    static constexpr const char* G_STORE = "G_Store";
    static constexpr const char* G_BAG = "G_Bag";
    static constexpr const char* G_PET = "G_Pet";
    static constexpr const char* G_LEVELRECORD = "G_LevelRecord";
    static constexpr const char* G_SCENEFIRSTENTER = "G_SceneFirstEnter";
    static constexpr const char* G_GUIDE = "G_Guide";
    static constexpr const char* G_ACHIEVE = "G_Achieve";
    static constexpr const char* G_QUEST = "G_Quest";
    static constexpr const char* G_QUETIME = "G_QueTime";
    static constexpr const char* G_GIFT = "G_Gift";
    static constexpr const char* G_KINGROAD = "G_KingRoad";
    static constexpr const char* G_ARENA = "G_Arena";
    static constexpr const char* G_ENDLESS = "G_Endless";
    static constexpr const char* G_PLOT = "G_Plot";
    static constexpr const char* G_SPECIAL = "G_Special";
    // Per-hero suffixes, after the hero's prefix.
    static constexpr const char* BASE = "Base";
    static constexpr const char* SKILL = "Skill";
    static constexpr const char* EQUIP = "Equip";
    static constexpr const char* BILLS = "Bills";
    static constexpr const char* CHAR_ZS = "ZS_";
    static constexpr const char* CHAR_CK = "CK_";
    static constexpr const char* CHAR_YX = "YX_";

    static DataCenter& instance();
    // Back to the state of a new process: store closed, no documents, no prefix.
    void reset();

    // Opens writable directory + "ZelZorv.db", loads or creates every document, flushes.
    void initDB();
    // The same on a store at the given path (":memory:" keeps it in memory, for tests).
    void initDB(const std::string& storePath);

    // The cached document of a key, or null.
    Document* getCacheDoc(const std::string& key);
    Document* getCharCacheDoc(const std::string& suffix) { return getCacheDoc(charPrefix_ + suffix); }
    static std::string getJobPreById(int hero);
    void initSelectedChar(int hero);
    int selectedChar() const { return selectedChar_; }
    const std::string& charPrefix() const { return charPrefix_; }

    void setDirty(const std::string& key);
    bool isDirty(const std::string& key) const;
    // Takes every dirty document (every marked key when forced) for the next commit, which
    // starts with the next frame the writer is free. A commit that fails sets the flags again when its outcome is
    // taken (at the next commit or sync), with an error line naming the file and SQLite's reason.
    void flush(bool force);
    // Commits what was flushed and waits until it is stored (quit, background, reads of the file).
    void sync();
    // The last commit could not write the store: changes of this run are not saved.
    bool lastFlushFailed() {
        sync();
        return lastFlushFailed_;
    }
    // True when the store takes writes now (pending changes are flushed first); false, with the
    // cause kept for the player's notice, when nothing can be saved.
    bool canSave();
    // Why the store could not be written this run ("" when it always could).
    const std::string& saveFailure() const { return saveFailure_; }
    // The cause of the first failed write, handed out once: the player's notice.
    std::optional<std::string> takeSaveNotice();
    void flushDB(const std::string& key);

    static std::string serializeJsonStr(const rapidjson::Value& doc);
    std::string getDBJsonStr(const std::string& key);
    // Parses text into doc and caches it under key; null (nothing cached) when the text does
    // not parse. A key that already has a document keeps it.
    Document* phaseJsonStr(std::unique_ptr<Document> doc, const std::string& key, const std::string& text);
    // One entry of the storage file; an absent key reads as "".
    std::string getDB(const std::string& key);
    bool setDB(const std::string& key, const std::string& text);

    // The data event of a generic write: code 101 for "money", "energy", "cash", else -1.
    static int dataCodeFor(const std::string& member);
    void dispatchUIEvent(const std::string& member, const eng::Value& value);

    // Creates or refreshes "Bills"; the host's caller flushes right after.
    void initHeroBills(const std::string& channel, int version, const std::string& deviceId);

    // Generic member writers: see DataWriters.cpp.
    void setCache(const std::string& key, const std::string& member, const eng::Value& value);
    void setGlobalBase(const std::string& member, const eng::Value& value) { setCache(G_BASE, member, value); }
    void setCharBase(const std::string& member, const eng::Value& value) { setCache(charPrefix_ + BASE, member, value); }
    // Stores a Unix time as a 64-bit integer (a value of an older save, 32-bit, reads the same).
    void setTime(const std::string& key, const std::string& member, int64_t seconds);
    // True for the members that hold a Unix time: any integer stands there, 64-bit included.
    static bool isTimeMember(const std::string& key, const std::string& member);

    // Record writers.
    void setQuest(int type, int id, int color, int curNum, bool isFinished, bool haveGetReward);
    void setAchieve(int typeId, int curNum, int achIndex, bool isFinished, bool haveGetReward);
    void setGuide(int id, int value, int param);
    void setPlot(int id, int value, int param);
    void setCharSkill(int chain, int skillId, int type);
    void setGlobalSceneFirstEnter(int sceneId);
    void setCharLevelRecord(const LevelRecord& record);
    void setSpecial(int index);
    void setGlobalQueTime(int unused);
    void setGlobalArena(const std::string& member, int64_t value);
    void updateGlobalStoreSlots(const SlotList* list);
    void updateCharBagSlots(const SlotList* list);
    void updateCharEquipSlots(const eng::RefVector<EquipSlot>& slots);
    void updateCharPetSlots(const std::vector<PetSlot>& slots);
    void updateEndless(int index, int amount);
    void activeChar(int hero);

    // Writes the bag, store, worn equipment and pets into their documents.
    static void updateData();

    // The file, with everything flushed so far in it.
    const eng::KeyValueStore& store() {
        sync();
        return store_;
    }
    // Commits made off the main thread since the store was opened.
    size_t commits() const;

    using Alloc = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;
    // How the elements of an array member of a stored document are completed from the defaults.
    struct ArrayFill {
        const char* member;
        // The default of one stored element (a null value: none); `def` is the default array's
        // element at the same place, null past its end.
        rapidjson::Value (*entry)(const rapidjson::Value& stored, const rapidjson::Value& def, Alloc& a);
        // A shorter stored array gets the default's further elements.
        bool appendMissing;
    };

private:
    using Builder = void (DataCenter::*)(Document&) const;
    // The array of a document that its defaults complete element by element, or null.
    static const ArrayFill* arrayFillOf(Builder build);

    DataCenter() = default;

    // Loads the key's stored document or creates its defaults (see DataCenter.cpp).
    void loadDoc(const std::string& key, Builder build);
    Document& newDoc(const std::string& key);
    // Keeps a stored text aside under key + ".bad." + Unix seconds, written by the next flush.
    void keepBadText(const std::string& key, const std::string& text, const char* why, const char* outcome);

    void initGlobalBase(Document& d) const;
    void initGlobalStore(Document& d) const;
    void initCharBag(Document& d) const;
    void initGlobalAchieve(Document& d) const;
    void initGlobalQuest(Document& d) const;
    void initGlobalKingRoad(Document& d) const;
    void initGlobalArena(Document& d) const;
    void initGlobalEndless(Document& d) const;
    void initGlobalQueTime(Document& d) const;
    void initGlobalGuide(Document& d) const;
    void initGlobalPlot(Document& d) const;
    void initGlobalGift(Document& d) const;
    void initGlobalSceneFirstEnter(Document& d) const;
    void initSpecial(Document& d) const;
    void initCharPet(Document& d) const;
    void initCharLevelRecord(Document& d) const;
    void initCharBase(Document& d) const;
    void initCharSkill(Document& d) const;
    void initCharEquip(Document& d) const;
    void initBills(Document& d) const;
    void initCharInfo(int hero);

    void writeSlotList(const char* key, const SlotList* list, bool withBless);
    // Hands what the flushes of this frame took to the writer and takes the previous outcome.
    void commitStaged();
    void takeOutcome(std::optional<eng::StoreOutcome> outcome);

    std::map<std::string, bool> dirtyKeys_;
    std::map<std::string, std::unique_ptr<Document>> cacheDocs_;
    int selectedChar_ = 0;
    std::string charPrefix_;

    eng::KeyValueStore store_;
    std::unique_ptr<eng::StoreWriter> writer_;
    bool commitPosted_ = false;
    // Unreadable stored texts, kept under their ".bad." keys by the next flush.
    std::map<std::string, std::string> badTexts_;
    // Keys whose stored text could not be read: kept on defaults in memory, never written.
    std::set<std::string> unreadable_;
    bool lastFlushFailed_ = false;
    void noteSaveFailure(const std::string& cause);
    std::string saveFailure_;
    bool saveNoticed_ = false;
    // Inputs of "Bills" while it is built.
    std::string billsChannel_, billsDevice_;
    int billsVersion_ = 0;
};

}  // namespace zel
