#ifndef TAVIK_EDITOR_MATRIXPRINTER_H
#define TAVIK_EDITOR_MATRIXPRINTER_H

struct PagePlan;
class TavikView;

// Prints the whole matrix of `view` as a ruled table through the drawing port: the print
// dialog, then the pages of the plan (formats/MatrixPageLayout.h), each with the
// document's name and its page number above the table. Returns nonzero when the job was
// started. When not one character column or taxon fits on a page, no job runs and the
// user is told why. `usedPlan`, when given, receives the plan of the job.
int PrintMatrix(TavikView& view, PagePlan* usedPlan = nullptr);

#endif
