#pragma once
// One shop row ("shop.json"): a purchase names it by id.
#include <optional>
#include <string>

namespace zel {

struct ShopData {
    int id = 0;
    int diamondCost = 0;
    int moneyCost = 0;
    std::optional<std::string> name;
    std::optional<std::string> detail;
    int money = 0;    // gold delivered
    int diamond = 0;  // diamonds delivered
    std::optional<std::string> items;
    int discount = 0;
};

}  // namespace zel
