#ifndef TAVIK_FORMATS_MATRIXPAGELAYOUT_H
#define TAVIK_FORMATS_MATRIXPAGELAYOUT_H

// The page plan of a printed matrix: a label column of taxon names on every page, one
// column per character, a header row of character numbers on the first band of pages,
// cut into a grid of pages when the matrix is too wide or too long. Everything is in
// printer pixels; the plan knows nothing of the device that prints it. The same plan
// serves the printer and the print preview, so both show the same pages.

#include <vector>

struct PrintSizes {
    // The printer's printing rectangle; the table's area is inset from it by one line at
    // the top (where each page's header line goes) and at the bottom.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int lineHeight = 0;  // one row
    int labelWidth = 0;  // the column of taxon names, on every page
    // The width of each character column printed, in order: the characters
    // firstCharacter, firstCharacter + 1, ...
    std::vector<int> columnWidths;
    int firstCharacter = 0;  // the matrix's first character printed (from 0)
    int firstTaxon = 0;      // the matrix's first taxon printed (from 0)
    int taxa = 0;            // the number of taxa printed
};

// One page: which characters and taxa it shows (numbered in the matrix, from 0).
struct PrintedPage {
    int number = 0;      // 1, 2, 3, ... band by band, across each band first
    int pageRow = 0;     // the band
    int pageColumn = 0;  // the page within the band
    int firstCharacter = 0;
    int characterCount = 0;
    int firstTaxon = 0;
    int taxonCount = 0;
    bool hasHeaderRow = false;    // the character numbers (first band only)
    bool endsCharacters = false;  // holds the last character printed (right border)
    bool endsTaxa = false;        // holds the last taxon printed (bottom border)
};

struct PagePlan {
    enum Problem { kPrintable, kNoColumnFits, kNoTaxonFits };

    Problem problem = kPrintable;
    // The table's area: inside the printing rectangle, one line shorter at each end.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    int labelWidth = 0;
    int linesPerPage = 0;
    int pagesAcross = 0;
    int pagesDown = 0;
    int firstCharacter = 0;
    // Per character printed (index: character - firstCharacter): its width, and its left
    // edge measured from the left edge of the first character column of its page.
    std::vector<int> columnWidths;
    std::vector<int> columnOffsets;
    std::vector<PrintedPage> pages;  // in printing order; empty unless printable

    // The left edge of the character columns of every page (right of the names).
    int ColumnsLeft() const { return left + labelWidth; }
    // The left edge and the width of `character`'s column on its page.
    int ColumnLeft(int character) const;
    int ColumnWidth(int character) const;
    // The right edge of the last character column of `page`.
    int ColumnsRight(const PrintedPage& page) const;
};

// The plan for printing a block of a matrix of these sizes. A page whose width leaves no
// room for a character column beside the names, or a band that holds no taxon below the
// header row, gives no pages and a problem instead: printing it would never end.
PagePlan PlanMatrixPages(const PrintSizes& sizes);

// The width given to one character of a cell text or name: 0.6 of the font's size (about
// the width of a digit in the common faces), rounded, in pixels at `dotsPerInch`. It
// depends on the font's size alone, never on the face the printer happens to find, so the
// same matrix gives the same pages on every machine with the same paper.
int NominalCharacterWidth(int pointSize, int dotsPerInch);

// The width of a character column whose longest cell text has `longestText` characters:
// room for that text and one character more, and never less than `charactersPerCell`
// characters (the grid's width of a cell).
int PrintedColumnWidth(int longestText, int charactersPerCell, int characterWidth);

// The width of the column of names whose longest name has `longestName` characters: the
// name with `padding` on each side, at most `limit`.
int PrintedLabelWidth(int longestName, int characterWidth, int padding, int limit);

#endif
