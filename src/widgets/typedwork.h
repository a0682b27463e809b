#pragma once
// Work typed into an open window that an end of the program which cannot ask (SIGTERM, SIGHUP, the
// session's end) must keep: such a window hands its text to where its OK would put it, marked
// changed there, before the exit's saves. The other windows keep what their close box means.

namespace tess {

class KeepsTypedWork
{
public:
    // Puts the typed work where the window's OK would put it, leaving the window as it is.
    virtual void keepTypedWork() = 0;

protected:
    ~KeepsTypedWork() = default;
};

// Has every shown window that holds typed work keep it.
void keepTypedWorkOfOpenWindows();

} // namespace tess
