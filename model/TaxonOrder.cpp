// Sorting the taxa by name.
#include "model/TaxonOrder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

namespace {

// Only A to Z fold, so the order does not depend on the locale; a null name becomes an empty key.
std::string SortKey(const char* name) {
    std::string key = name != nullptr ? name : "";
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

}  // namespace

std::vector<int> TaxaSortedByName(const Data& data, bool descending) {
    const int count = data.GetNumTaxa();
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        keys.push_back(SortKey(data.GetIthTaxonName(t)));
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the operands instead of reversing the result: the comparison stays strict,
    // so equal names keep their order. Names "b", "A", "a" give 1, 2, 0 ascending and 0, 1, 2
    // descending.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const std::string& x = keys[static_cast<std::size_t>(a)];
        const std::string& y = keys[static_cast<std::size_t>(b)];
        return descending ? y < x : x < y;
    });
    return order;
}
