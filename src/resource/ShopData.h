#pragma once
// One shop row ("shop.json"): a purchase names it by id.
#include "resource/CfgText.h"

namespace zel {

struct ShopData {
    int id = 0;
    int diamondCost = 0;
    int moneyCost = 0;
    CfgText name;
    CfgText detail;
    int money = 0;    // gold delivered
    int diamond = 0;  // diamonds delivered
    CfgText items;
    int discount = 0;
};

}  // namespace zel
