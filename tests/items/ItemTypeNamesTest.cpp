// The type line of an ordinary item's card: the language text of its type says what it is.
#include <gtest/gtest.h>

#include "items/Item.h"
#include "items/RecordsFixture.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

class ItemTypeNamesTest : public RecordsFixture {};

TEST_F(ItemTypeNamesTest, EachOrdinaryItemReadsWhatItIs) {
    struct Case {
        int itemId;
        int type;
        int lang;
        const char* name;
    };
    // The healing draught, the aid horn, the pet training material and the two bless materials.
    const Case cases[] = {{20001, 10, 152, "Potion"},
                          {20002, 11, 153, "Aid"},
                          {21002, 12, 154, "Material"},
                          {21010, 12, 154, "Material"},
                          {21011, 12, 154, "Material"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Item::getType(c.itemId), c.type) << c.itemId;
        EXPECT_EQ(Item::getTypeName(c.itemId), ResourceManager::instance().getLangData(c.lang)) << c.itemId;
        EXPECT_EQ(Item::getTypeName(c.itemId), c.name) << c.itemId;
    }
}

}  // namespace
}  // namespace zel::test
