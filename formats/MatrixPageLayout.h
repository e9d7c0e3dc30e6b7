#ifndef TAVIK_FORMATS_MATRIXPAGELAYOUT_H
#define TAVIK_FORMATS_MATRIXPAGELAYOUT_H

// The page plan of a printed matrix: a label column of taxon names, one column per
// character, a header row of character numbers on the first band of pages, cut into a
// grid of pages when the matrix is too wide or too long. Everything is in printer pixels;
// the plan knows nothing of the device that prints it.

#include <vector>

struct PrintSizes {
    // The printer's printing rectangle; the table's area is inset from it by one line at
    // the top (where each page's header line goes) and at the bottom.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int cellWidth = 0;   // one character column
    int lineHeight = 0;  // one row
    int labelWidth = 0;  // the column of taxon names
    int characters = 0;
    int taxa = 0;
};

// One page: which characters and taxa it shows, and where its table starts.
struct PrintedPage {
    int number = 0;      // 1, 2, 3, ... band by band, across each band first
    int pageRow = 0;     // the band
    int pageColumn = 0;  // the page within the band
    int firstCharacter = 0;
    int characterCount = 0;
    int firstTaxon = 0;
    int taxonCount = 0;
    bool hasHeaderRow = false;    // the character numbers (first band only)
    bool hasLabels = false;       // the taxon names (first page of each band only)
    bool endsCharacters = false;  // holds the matrix's last character (right border)
    bool endsTaxa = false;        // holds the matrix's last taxon (bottom border)
};

struct PagePlan {
    enum Problem { kPrintable, kNoColumnFits, kNoTaxonFits };

    Problem problem = kPrintable;
    // The table's area: inside the printing rectangle, one line shorter at each end.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int cellWidth = 0;
    int lineHeight = 0;
    int labelWidth = 0;
    int columnsPerPage = 0;
    int firstPageColumns = 0;  // beside the label column; never below 0
    int linesPerPage = 0;
    int pagesAcross = 0;
    int pagesDown = 0;
    std::vector<PrintedPage> pages;  // in printing order; empty unless printable
};

// The plan for printing a matrix of these sizes. A page that holds no character column,
// or a band that holds no taxon below the header row, gives no pages and a problem
// instead: printing it would never end.
PagePlan PlanMatrixPages(const PrintSizes& sizes);

#endif
