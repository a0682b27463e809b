#pragma once
// An end that cannot ask (an end signal) while long work is under way in the window's thread (a
// composition, a queue check, a walk or scan, a combine, a renamer pass, a version report): the
// work stops at its next step, leaving old or whole files and starting nothing, and the program's
// end (its save) runs once the outermost work has unwound, so that the save holds what the work
// left (the renamed names, the processed count).
//
// The long work marks itself with a WorkUnderWay for its whole length, its close-out included, and
// reads endRequested() at every step (the walks and scans beside ScanProgress::stopRequested()).

#include <functional>

namespace tess {

// True once an end was asked for (until clearEndRequest(), which only tests call).
bool endRequested();
void clearEndRequest();

class WorkUnderWay
{
public:
    WorkUnderWay();
    ~WorkUnderWay();
    WorkUnderWay(const WorkUnderWay &) = delete;
    WorkUnderWay &operator=(const WorkUnderWay &) = delete;

    // Whether long work is under way now.
    static bool active();
};

// Asks for the end: endRequested() answers true from now on. When no work is under way, `end` runs
// at once; otherwise it runs when the outermost WorkUnderWay ends (one pending end: a later request
// replaces an earlier one that has not run yet).
void requestEnd(std::function<void()> end);

} // namespace tess
