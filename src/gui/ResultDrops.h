#pragma once
// What the screens that end a battle do with a drop: the rarity glow over its icon, the tip
// with its name, and the bag it goes into.
namespace eng {
class Node;
}  // namespace eng

namespace zel {

// The rarity effect over an equipment icon ("zise" rarity 3, "chengse" rarity 4), or null for
// any other item or when the effect is not in the pack.
eng::Node* makeRarityEffect(int itemId, float scale);

// The drop tip of a result screen: "GrpLottoTip" placed beside the slot (in the space of the
// group that holds the tip) with the item's name in its rarity colour in "TxtTip".
void showDropTip(eng::Node* root, const char* layout, const char* tipGroup, eng::Node* slot, int itemId);

// The bag-full toast (language 313) on the running scene.
void castBagFull();
// Puts count of item id into the bag when it fits; false (nothing added) otherwise.
bool addToBag(int itemId, int count);

}  // namespace zel
