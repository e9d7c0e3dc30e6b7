#ifndef TAVIK_MODEL_PROGRESS_H
#define TAVIK_MODEL_PROGRESS_H

// Progress is told how far long work on a matrix has come, so that the program can show
// it and let the user stop the work. The work calls Step now and then (as often as it
// likes: the receiver keeps it cheap); when Step returns false the work stops and takes
// back what it did.
class Progress {
  public:
    virtual ~Progress() = default;
    // `done` of `total` units of the work are done; false when the work should stop.
    virtual bool Step(long long done, long long total) = 0;
};

#endif
