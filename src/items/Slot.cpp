#include "items/Slot.h"

#include <algorithm>

#include "items/EquipSlotBlessMgr.h"
#include "progress/AchievementManager.h"
#include "resource/ItemData.h"

namespace zel {
namespace {

// A stack below 1 in the table would never fill; it counts as 1.
int stackOf(const ItemData& d) { return std::max(d.stack, 1); }

// Pickup rows (battle gold and the like) never enter a list.
bool isPickupIcon(int icon) { return icon >= 99994 && icon <= 99998; }

// The room rule shared by the real list and the trial in canAddItems: n fit when the free
// slots and the partial slots of the id hold them. `nums` are the counts of the id's slots.
bool fits(const ItemData* d, int n, int freeSlots, const std::vector<int>& nums) {
    if (!d || isPickupIcon(d->icon)) return false;
    const int stack = stackOf(*d);
    long long rest = n - static_cast<long long>(stack) * freeSlots;
    if (rest <= 0) return true;
    for (int num : nums) {
        if (num >= stack) continue;
        rest -= stack - num;
        if (rest <= 0) return true;
    }
    return false;
}

}  // namespace

Slot* Slot::create(Item* item) { return eng::createWith<Slot>(item); }

bool Slot::init(Item* i) {
    item.reset(i);
    return true;
}

EquipSlot* EquipSlot::create(int position, int blessLevel, Item* item) {
    return eng::createWith<EquipSlot>(position, blessLevel, item);
}

bool EquipSlot::init(int position, int level, Item* i) {
    Slot::init(i);
    type = position;
    EquipSlotBlessMgr::updateBlessData(this, level);
    return true;
}

SlotList* SlotList::create(int cap) { return eng::createWith<SlotList>(cap); }

bool SlotList::init(int cap) {
    capacity = cap;
    return true;
}

int SlotList::getItemNum(int id) const {
    int sum = 0;
    for (const Slot* s : slots)
        if (s->itemId() == id) sum += s->num;
    return sum;
}

bool SlotList::cmpSlot(const Slot* a, const Slot* b) {
    if (!a || !b || !a->item || !b->item) return false;
    const int ta = Item::getType(a->itemId()), tb = Item::getType(b->itemId());
    if (ta != tb) return ta < tb;
    return a->itemId() > b->itemId();
}

bool SlotList::addSlot(Slot* slot) {
    if (!slot || isFull()) return false;
    size_t at = 0;
    while (at < slots.size() && !cmpSlot(slot, slots[at])) ++at;
    slots.insert(at, slot);
    return true;
}

bool SlotList::removeSlot(Slot* slot) { return slots.eraseObject(slot); }

bool SlotList::removeSlotItem(Slot* slot, int n) {
    if (!slot || slot->num < n) return false;
    slot->num -= n;
    if (slot->num == 0 && slot->itemId() != Item::HP_POTION) removeSlot(slot);
    return true;
}

bool SlotList::canAddItem(int id, int n) const {
    std::vector<int> nums;
    for (const Slot* s : slots)
        if (s->itemId() == id) nums.push_back(s->num);
    return fits(Item::getData(id), n, capacity - getNum(), nums);
}

void SlotList::addItem(int id, int n) {
    const ItemData* d = Item::getData(id);
    if (!d || n <= 0) return;
    const int stack = stackOf(*d);
    int placed = 0;
    for (Slot* s : slots.raw()) {
        if (n <= 0) break;
        if (s->itemId() != id || s->num >= stack) continue;
        const int room = stack - s->num;
        const int take = std::min(room, n);
        s->num += take;
        n -= take;
        placed += take;
    }
    while (n > 0 && !isFull()) {
        eng::RefPtr<Slot> slot(Slot::create(ItemFactory::make(id, 0, 0)));
        slot->num = std::min(n, stack);
        n -= slot->num;
        placed += slot->num;
        addSlot(slot.get());
    }
    // Only pieces that really arrived count towards the equipment achievement.
    if (placed > 0 && Item::isEquipId(id)) AchievementManager::instance().onAcqEquip(d->color);
}

bool SlotList::removeItem(int id, int n) {
    while (n > 0) {
        Slot* last = nullptr;
        for (auto it = slots.raw().rbegin(); it != slots.raw().rend(); ++it)
            if ((*it)->itemId() == id && (*it)->num > 0) {
                last = *it;
                break;
            }
        if (!last) break;
        const int take = std::min(last->num, n);
        removeSlotItem(last, take);
        n -= take;
    }
    // Emptied potion slots stay, but one is enough to show the potion.
    if (id == Item::HP_POTION) {
        bool seenEmpty = false;
        for (size_t i = 0; i < slots.size();) {
            Slot* s = slots[i];
            if (s->itemId() == id && s->num == 0) {
                if (seenEmpty) {
                    slots.erase(i);
                    continue;
                }
                seenEmpty = true;
            }
            ++i;
        }
    }
    return n <= 0;
}

bool SlotList::canAddItems(const std::vector<ItemCfg>& list) const {
    // A trial on counts: each entry is added to the counts as addItem would place it.
    std::vector<std::pair<int, int>> trial;  // (id, num) per slot
    for (const Slot* s : slots) trial.emplace_back(s->itemId(), s->num);
    for (const ItemCfg& e : list) {
        const ItemData* d = Item::getData(e.id);
        std::vector<int> nums;
        for (const auto& [id, num] : trial)
            if (id == e.id) nums.push_back(num);
        if (!fits(d, e.num, capacity - static_cast<int>(trial.size()), nums)) return false;
        const int stack = stackOf(*d);
        int n = e.num;
        for (auto& [id, num] : trial) {
            if (n <= 0) break;
            if (id != e.id || num >= stack) continue;
            const int take = std::min(stack - num, n);
            num += take;
            n -= take;
        }
        while (n > 0 && static_cast<int>(trial.size()) < capacity) {
            const int take = std::min(n, stack);
            trial.emplace_back(e.id, take);
            n -= take;
        }
    }
    return true;
}

}  // namespace zel
