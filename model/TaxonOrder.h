#ifndef TAVIK_MODEL_TAXONORDER_H
#define TAVIK_MODEL_TAXONORDER_H

#include <vector>

#include "model/Data.h"

// The row order that sorts the taxa by name, A to Z or (descending) Z to A: new row k is
// old row order[k]. Letters are compared without regard to case; taxa of equal names keep
// their order in either direction, and a taxon without a name sorts as an empty one.
std::vector<int> TaxaSortedByName(const Data& data, bool descending);

#endif
