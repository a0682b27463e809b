/*
 * Keeps the end request and a nesting count of long work in file-level state; requestEnd runs the
 * end at once or parks it until the last WorkUnderWay is destroyed.
 */
#include "core/endrequest.h"

#include <utility>

namespace tess {

namespace {

// The window's thread alone runs long work and ends the program.
bool g_endRequested = false;
int g_depth = 0;
std::function<void()> g_pendingEnd;

} // namespace

bool endRequested() { return g_endRequested; }

void clearEndRequest()
{
    g_endRequested = false;
    g_pendingEnd = nullptr;
}

WorkUnderWay::WorkUnderWay() { ++g_depth; }

WorkUnderWay::~WorkUnderWay()
{
    if (--g_depth > 0 || !g_pendingEnd)
        return;
    // Taken out before it runs, so an end that opens and closes work of its own does not run
    // twice.
    const std::function<void()> end = std::exchange(g_pendingEnd, nullptr);
    end();
}

bool WorkUnderWay::active() { return g_depth > 0; }

void requestEnd(std::function<void()> end)
{
    g_endRequested = true;
    if (g_depth > 0) {
        g_pendingEnd = std::move(end);
        return;
    }
    g_pendingEnd = nullptr;
    if (end)
        end();
}

} // namespace tess
