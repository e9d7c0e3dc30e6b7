#ifndef TAVIK_EDITOR_MATRIXPRINTER_H
#define TAVIK_EDITOR_MATRIXPRINTER_H

#include <windows.h>

#include <string>

#include "formats/MatrixPageLayout.h"

class GridSelection;
class TavikView;

// What a print job or the print preview of a matrix needs: the page plan
// (formats/MatrixPageLayout.h) measured on one printer, and the texts of the page
// headers. The printer and the preview make it with the same function, so that both
// show the same pages.
struct MatrixPrintout {
    PagePlan plan;
    int labelPadding = 0;  // between the name column's rules and the names
    std::string title;     // the document's name as its window title shows it
    std::string date;      // the day of printing, in the user's long form
};

// The printout of the matrix of `view` (of the block `block` when it is given) on the
// printer whose device or information context is `printer`: sheet and resolution come
// from it, the sizes from the view's font size and from the texts of the cells and names,
// never from the faces the printer finds.
MatrixPrintout PlanMatrixPrintout(TavikView& view, HDC printer, const GridSelection* block);

// Draws `page` of `printout` through the drawing port, which is bound to a context of the
// printer (a job's page, or a picture recorded against the printer). Taxa and characters
// the matrix no longer has are left out.
void DrawMatrixPage(TavikView& view, const MatrixPrintout& printout, const PrintedPage& page);

// Prints the matrix of `view` as a ruled table through the drawing port: the print dialog
// (with the page range of the printout and, while a block is selected, the selection),
// then the pages chosen, each with the document's name, the date and "page N of M" above
// the table. Returns nonzero when the job was started. When not one character column or
// taxon fits on a page, no job runs and the user is told why. `used`, when given,
// receives the printout of the job.
int PrintMatrix(TavikView& view, MatrixPrintout* used = nullptr);

#endif
