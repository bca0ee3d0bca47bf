#include "data/DataCenter.h"

#include "app/EventUI.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/RefContainers.h"
#include "engine/core/StoreWriter.h"
#include "engine/core/TaskQueue.h"

namespace zel {
namespace {

// True when a stored member can stand where the default has def: same JSON kind, and an
// integral number where the default is an integer.
bool sameKind(const rapidjson::Value& stored, const rapidjson::Value& def) {
    // The order of the number tests matters: in RapidJSON a small integer also answers yes to
    // IsInt64 and IsNumber, so the narrowest test comes first. With default 0, a stored 5 fits but
    // 5.0 and 3000000000 do not; with default 1.5, a stored 2 fits.
    if (def.IsObject()) return stored.IsObject();
    if (def.IsArray()) return stored.IsArray();
    if (def.IsString()) return stored.IsString();
    if (def.IsBool()) return stored.IsBool();
    if (def.IsInt()) return stored.IsInt();
    if (def.IsInt64()) return stored.IsInt64();
    if (def.IsNumber()) return stored.IsNumber();
    // What remains is a null default, which accepts a stored value of any kind.
    return true;
}

// Completes a stored document from its defaults at every depth: a member it lacks is added, one
// of the wrong kind replaced (the caller keeps the stored text aside), and the array named by
// `fill` completed element by element. Stored values are never dropped otherwise.
class Completion {
public:
    Completion(const std::string& key, DataCenter::Alloc& a, const DataCenter::ArrayFill* fill)
        : key_(key), a_(a), fill_(fill) {}

    void object(rapidjson::Value& stored, const rapidjson::Value& def, const std::string& path) {
        for (const auto& m : def.GetObject()) {
            const std::string name = path.empty() ? m.name.GetString() : path + "." + m.name.GetString();
            auto it = stored.FindMember(m.name);
            if (it == stored.MemberEnd()) {
                stored.AddMember(rapidjson::Value(m.name, a_), rapidjson::Value(m.value, a_), a_);
                changed = true;
            } else if (path.empty() && DataCenter::isTimeMember(key_, name)) {
                // A Unix time: 32-bit as older builds wrote it, or 64-bit.
                if (!it->value.IsInt64()) member(it->value, m.value, name, false);
            } else {
                member(it->value, m.value, name, path.empty() && fill_ && name == fill_->member);
            }
        }
    }

    bool changed = false;
    bool replaced = false;

private:
    void member(rapidjson::Value& stored, const rapidjson::Value& def, const std::string& path, bool filled) {
        // A wrong kind is replaced whole, with no attempt to save parts of it. Both flags are set:
        // changed makes the key dirty, replaced makes loadDoc() keep the old text.
        if (!sameKind(stored, def)) {
            ENG_ERROR("save: %s.%s has the wrong type; default used", key_.c_str(), path.c_str());
            stored.CopyFrom(def, a_);
            changed = replaced = true;
        } else if (def.IsObject()) {
            object(stored, def, path);
        } else if (def.IsArray() && filled) {
            // Other arrays are left as stored, even when they are shorter than the default or
            // empty.
            array(stored, def, path);
        }
    }

    void array(rapidjson::Value& stored, const rapidjson::Value& def, const std::string& path) {
        static const rapidjson::Value none;
        const rapidjson::SizeType storedSize = stored.Size();
        for (rapidjson::SizeType i = 0; i < storedSize; ++i) {
            // entry() supplies the default for this element, and null means there is nothing to
            // complete it from. With 5 stored and 3 default elements, indices 3 and 4 are passed
            // the null value in place of a default.
            const rapidjson::Value d = fill_->entry(stored[i], i < def.Size() ? def[i] : none, a_);
            if (!d.IsNull()) member(stored[i], d, path + "[" + std::to_string(i) + "]", false);
        }
        if (!fill_->appendMissing) return;
        // Adds what the stored array lacks at its end: with 2 stored and 5 default elements, those
        // at 2, 3 and 4 are offered to entry() and the ones it returns as null are left out.
        for (rapidjson::SizeType i = storedSize; i < def.Size(); ++i) {
            rapidjson::Value d = fill_->entry(none, def[i], a_);
            if (d.IsNull()) continue;
            stored.PushBack(d, a_);
            changed = true;
        }
    }

    const std::string& key_;
    DataCenter::Alloc& a_;
    const DataCenter::ArrayFill* fill_;
};

}  // namespace

DataCenter& DataCenter::instance() {
    static DataCenter dc;
    return dc;
}

void DataCenter::reset() {
    sync();
    writer_.reset();
    store_.close();
    dirtyKeys_.clear();
    cacheDocs_.clear();
    badTexts_.clear();
    unreadable_.clear();
    lastFlushFailed_ = false;
    saveFailure_.clear();
    saveNoticed_ = false;
    selectedChar_ = 0;
    charPrefix_.clear();
}

void DataCenter::initDB() { initDB(eng::FileUtils::instance().writableDir() + DB_NAME + ".db"); }

void DataCenter::initDB(const std::string& path) {
    sync();
    writer_.reset();
    const bool opened = store_.open(path);
    writer_ = std::make_unique<eng::StoreWriter>(store_);
    if (!opened) {
        // Documents still get their defaults so readers work; flushes fail and keep them dirty.
        ENG_ERROR("save: the store %s cannot be opened (%s); this run plays on defaults and saves nothing",
                  path.c_str(), store_.lastError().c_str());
        noteSaveFailure(store_.lastError());
    } else if (!store_.probeWrite()) {
        // Asked while the writer is idle: a read-only folder, a lock or a foreign table is told at
        // the start, not after the first purchase.
        ENG_ERROR("save: the store %s cannot be written (%s); changes of this run are not saved",
                  path.c_str(), store_.lastError().c_str());
        noteSaveFailure(store_.lastError());
    }
    loadDoc(G_BASE, &DataCenter::initGlobalBase);
    loadDoc(G_STORE, &DataCenter::initGlobalStore);
    loadDoc(G_BAG, &DataCenter::initCharBag);
    loadDoc(G_ACHIEVE, &DataCenter::initGlobalAchieve);
    loadDoc(G_QUEST, &DataCenter::initGlobalQuest);
    loadDoc(G_KINGROAD, &DataCenter::initGlobalKingRoad);
    loadDoc(G_ARENA, &DataCenter::initGlobalArena);
    loadDoc(G_ENDLESS, &DataCenter::initGlobalEndless);
    loadDoc(G_QUETIME, &DataCenter::initGlobalQueTime);
    loadDoc(G_GUIDE, &DataCenter::initGlobalGuide);
    loadDoc(G_PLOT, &DataCenter::initGlobalPlot);
    loadDoc(G_GIFT, &DataCenter::initGlobalGift);
    loadDoc(G_SCENEFIRSTENTER, &DataCenter::initGlobalSceneFirstEnter);
    loadDoc(G_SPECIAL, &DataCenter::initSpecial);
    loadDoc(G_PET, &DataCenter::initCharPet);
    loadDoc(G_LEVELRECORD, &DataCenter::initCharLevelRecord);
    for (int hero = 0; hero < 3; ++hero) initCharInfo(hero);
    flush(false);
    // Opening the store is no frame: a new player's defaults go to the idle writer at once and
    // are committed while the title loads.
    if (!writer_->busy()) commitStaged();
}

void DataCenter::noteSaveFailure(const std::string& cause) {
    if (saveFailure_.empty()) saveFailure_ = cause.empty() ? "unknown cause" : cause;
}

std::optional<std::string> DataCenter::takeSaveNotice() {
    if (saveFailure_.empty() || saveNoticed_) return std::nullopt;
    saveNoticed_ = true;
    return saveFailure_;
}

bool DataCenter::canSave() {
    // What is pending is written first: its outcome and the probe see the store as it is now.
    flush(false);
    sync();
    if (lastFlushFailed_) return false;
    if (store_.probeWrite()) return true;
    noteSaveFailure(store_.lastError());
    return false;
}

void DataCenter::initCharInfo(int hero) {
    // Selecting comes first because the keys below are built from the prefix it sets.
    initSelectedChar(hero);
    loadDoc(charPrefix_ + BASE, &DataCenter::initCharBase);
    loadDoc(charPrefix_ + SKILL, &DataCenter::initCharSkill);
    loadDoc(charPrefix_ + EQUIP, &DataCenter::initCharEquip);
}

// One builder serves two purposes: it fills a new document, or a temporary one from which a stored
// document is completed.
void DataCenter::loadDoc(const std::string& key, Builder build) {
    // A document already loaded this run is newer than the file.
    if (getCacheDoc(key)) return;
    std::string text;
    // A store that is not open counts as having no such key. The defaults are then marked dirty,
    // and flushes keep trying to write them.
    const auto read = store_.isOpen() ? store_.read(key, text) : eng::KeyValueStore::ReadResult::Absent;
    const bool found = read == eng::KeyValueStore::ReadResult::Found;
    if (read == eng::KeyValueStore::ReadResult::Failed) {
        // The stored text exists or may exist but cannot be read now: play on defaults and never
        // write this key during the run, so the player's data stays as it is on disk.
        ENG_ERROR("save: cannot read %s; defaults used and the key is not written this run", key.c_str());
        // Separate from the dirty marks on purpose: later changes may still mark the key, and
        // flush() skips it even when forced.
        unreadable_.insert(key);
        (this->*build)(newDoc(key));
        return;
    }
    if (found) {
        // The cache was checked above, so a document returned here comes from the stored text. If
        // parsing fails, nothing has been cached and the code below starts a new document.
        if (Document* doc = phaseJsonStr(std::make_unique<Document>(), key, text)) {
            Document defaults;
            defaults.SetObject();
            (this->*build)(defaults);
            Completion completion(key, doc->GetAllocator(), arrayFillOf(build));
            completion.object(*doc, defaults, "");
            // The text is kept as it was read, because the document itself has already been
            // changed by the completion.
            if (completion.replaced) keepBadText(key, text, "holds members of the wrong type", "their defaults used");
            // A stored document that needed nothing stays clean and is not rewritten.
            if (completion.changed) setDirty(key);
            return;
        }
        // Never overwrite what cannot be read (an empty or NULL value included): keep it aside,
        // then start from the defaults.
        keepBadText(key, text, "does not parse", "defaults used");
    }
    Document& doc = newDoc(key);
    (this->*build)(doc);
    setDirty(key);
}

DataCenter::Document& DataCenter::newDoc(const std::string& key) {
    // An existing Document is emptied and used again, so pointers to it obtained from
    // getCacheDoc() still point to a live object.
    auto& slot = cacheDocs_[key];
    if (!slot) slot = std::make_unique<Document>();
    slot->SetObject();
    return *slot;
}

void DataCenter::keepBadText(const std::string& key, const std::string& text, const char* why,
                             const char* outcome) {
    // The name is made from the time in seconds. If "x.bad.1000" is taken, "x.bad.1000.1" is
    // tried, then "x.bad.1000.2".
    const std::string base = key + ".bad." + std::to_string(eng::clock().unixSeconds());
    std::string name = base;
    std::string existing;
    // Looks at the texts waiting for a flush as well as at the store, so two bad texts within one
    // second do not overwrite each other.
    const auto taken = [&] {
        return badTexts_.count(name) ||
               (store_.isOpen() && store_.read(name, existing) == eng::KeyValueStore::ReadResult::Found);
    };
    for (int n = 1; taken(); ++n) name = base + "." + std::to_string(n);
    ENG_ERROR("save: the stored text of %s %s; kept as %s, %s", key.c_str(), why, name.c_str(), outcome);
    // Held in memory for now; flush() writes it and drops it after success.
    badTexts_[name] = text;
}

DataCenter::Document* DataCenter::getCacheDoc(const std::string& key) {
    auto it = cacheDocs_.find(key);
    return it == cacheDocs_.end() ? nullptr : it->second.get();
}

// An id outside 0 to 2 gives an empty prefix.
std::string DataCenter::getJobPreById(int hero) {
    switch (hero) {
    case 0: return CHAR_ZS;
    case 1: return CHAR_CK;
    case 2: return CHAR_YX;
    default: return {};
    }
}

void DataCenter::initSelectedChar(int hero) {
    selectedChar_ = hero;
    charPrefix_ = getJobPreById(hero);
}

void DataCenter::setDirty(const std::string& key) { dirtyKeys_[key] = true; }

bool DataCenter::isDirty(const std::string& key) const {
    auto it = dirtyKeys_.find(key);
    return it != dirtyKeys_.end() && it->second;
}

void DataCenter::flush(bool force) {
    if (!writer_) return;
    std::vector<std::pair<std::string, std::string>> batch(badTexts_.begin(), badTexts_.end());
    std::vector<std::string> taken;
    for (const auto& [key, dirty] : dirtyKeys_) {
        if ((!dirty && !force) || unreadable_.count(key)) continue;
        const Document* doc = getCacheDoc(key);
        if (!doc) continue;
        batch.emplace_back(key, serializeJsonStr(*doc));
        taken.push_back(key);
    }
    if (batch.empty()) return;
    if (!store_.isOpen()) {
        // Nothing can be committed: the documents stay dirty.
        lastFlushFailed_ = true;
        ENG_ERROR("save: cannot write %s (%zu texts): %s; they stay unsaved", store_.path().c_str(), batch.size(),
                  store_.lastError().c_str());
        noteSaveFailure(store_.lastError());
        return;
    }
    for (const auto& key : taken) dirtyKeys_[key] = false;
    badTexts_.clear();
    writer_->stage(batch);
    if (commitPosted_) return;
    commitPosted_ = true;
    eng::TaskQueue::main().post([] { DataCenter::instance().commitStaged(); });
}

void DataCenter::commitStaged() {
    commitPosted_ = false;
    if (!writer_ || !writer_->hasStaged()) return;
    // Never a wait inside a frame: while the previous commit runs, what is staged waits for a
    // later frame, and flushes meanwhile join it.
    if (writer_->busy()) {
        commitPosted_ = true;
        eng::TaskQueue::main().post([] { DataCenter::instance().commitStaged(); });
        return;
    }
    takeOutcome(writer_->commit());
}

void DataCenter::sync() {
    commitPosted_ = false;
    if (!writer_) return;
    takeOutcome(writer_->commit());
    takeOutcome(writer_->wait());
}

size_t DataCenter::commits() const { return writer_ ? writer_->commits() : 0; }

void DataCenter::takeOutcome(std::optional<eng::StoreOutcome> outcome) {
    if (!outcome) return;
    if (outcome->ok) {
        lastFlushFailed_ = false;
        return;
    }
    lastFlushFailed_ = true;
    ENG_ERROR("save: cannot write %s (%zu texts): %s; they stay unsaved", store_.path().c_str(),
              outcome->failed.size(), outcome->error.c_str());
    noteSaveFailure(outcome->error);
    // The documents in memory are as new as what failed: they are written by the next flush.
    for (auto& [key, text] : outcome->failed) {
        if (getCacheDoc(key)) setDirty(key);
        else badTexts_.try_emplace(key, std::move(text));
    }
}

// Writes one document straight away, outside the batch. Its dirty mark is not cleared, so a later
// flush writes it again.
void DataCenter::flushDB(const std::string& key) {
    if (const Document* doc = getCacheDoc(key)) setDB(key, serializeJsonStr(*doc));
}

std::string DataCenter::serializeJsonStr(const rapidjson::Value& doc) { return eng::json::write(doc); }

// Reads the cached document and not the store, so changes that are not yet saved are included. A
// key that is not loaded gives an empty string.
std::string DataCenter::getDBJsonStr(const std::string& key) {
    const Document* doc = getCacheDoc(key);
    return doc ? serializeJsonStr(*doc) : std::string();
}

DataCenter::Document* DataCenter::phaseJsonStr(std::unique_ptr<Document> doc, const std::string& key,
                                               const std::string& text) {
    // A cached document wins over the text passed in, which is then not parsed at all.
    if (Document* cached = getCacheDoc(key)) return cached;
    // Text whose root is not an object is refused like text that does not parse, since the callers
    // look up members by name.
    if (!doc || !eng::json::parse(text, *doc) || !doc->IsObject()) return nullptr;
    // Taken before the move, after which doc is empty; the cache owns the document from then on.
    Document* raw = doc.get();
    cacheDocs_[key] = std::move(doc);
    return raw;
}

std::string DataCenter::getDB(const std::string& key) {
    sync();
    return store_.get(key).value_or(std::string());
}

bool DataCenter::setDB(const std::string& key, const std::string& text) {
    sync();
    if (store_.set(key, text)) return true;
    ENG_ERROR_LINE();
    return false;
}

// Example: "cash" gives DATA_MONEY_CHANGED, while a member such as "level" gives DATA_OTHER.
int DataCenter::dataCodeFor(const std::string& member) {
    return member == "money" || member == "energy" || member == "cash" ? EventUI::DATA_MONEY_CHANGED
                                                                       : EventUI::DATA_OTHER;
}

void DataCenter::dispatchUIEvent(const std::string& member, const eng::Value& value) {
    postDataEvent(dataCodeFor(member), value);
}

// Loads one more document, which initDB() does not load, and compares it with this installation.
// Changes are marked dirty here and reach the store with a later flush. A newly built document is
// dirty already.
void DataCenter::initHeroBills(const std::string& channel, int version, const std::string& deviceId) {
    billsChannel_ = channel;
    billsVersion_ = version;
    billsDevice_ = deviceId;
    loadDoc(BILLS, &DataCenter::initBills);
    Document* doc = getCacheDoc(BILLS);
    if (!doc) return;
    // Written only when the installation's channel or version really changed. Both members
    // exist: an older document was completed from the defaults when it was loaded.
    if (std::string stored; eng::json::read(*doc, "channel", stored) && stored != channel) {
        (*doc)["channel"].SetString(channel.c_str(), static_cast<rapidjson::SizeType>(channel.size()),
                                    doc->GetAllocator());
        setDirty(BILLS);
    }
    // Compared apart from the channel, so a new version alone is enough to have the document
    // saved.
    if (int stored = 0; eng::json::read(*doc, "version", stored) && stored != version) {
        (*doc)["version"].SetInt(version);
        setDirty(BILLS);
    }
}

}  // namespace zel
