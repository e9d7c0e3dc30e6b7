#include <gtest/gtest.h>

#include <string>

#include "model/CellTexts.h"

namespace {

TEST(CellTexts, WritesEachCodeOnceAndCellsKeptWholeEachTime) {
    Taxon row;
    for (int c = 0; c < 6; ++c) {
        row.SetCell(c, 1L << (c % 2), Attribute::kStateSet, 0);
    }
    row.GetAttribute(4)->SetComment("note");
    row.SetWidth(7);  // an empty position at the end
    int calls = 0;
    CellTexts texts([&calls](const Attribute* cell, std::string& text) {
        ++calls;
        if (cell == nullptr) {
            text += "none";
            return;
        }
        text += std::to_string(cell->GetStateBits());
        if (cell->GetComment() != nullptr) {
            text += std::string(20, '*');  // longer than a padded text
        }
    });
    std::string written;
    for (int round = 0; round < 3; ++round) {
        for (int c = 0; c < 7; ++c) {
            written += texts.Of(row, c);
            written += ' ';
        }
    }
    const std::string once = "1 2 1 2 1" + std::string(20, '*') + " 2 none ";
    EXPECT_EQ(written, once + once + once);
    // Two state codes and the empty position once, the noted cell every round.
    EXPECT_EQ(calls, 3 + 3);
}

}  // namespace
