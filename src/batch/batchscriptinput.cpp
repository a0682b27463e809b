/*
 * Fills a batch-script input's line forms, counter and tags from the main settings.
 */
#include "batch/batchscriptinput.h"

#include "core/mainsettings.h"

namespace tess {

// Other members, such as the queue, texts, save options and callbacks, are left as they were.
void BatchScriptInput::applySettings(const MainSettings &s)
{
    DebugComments = s.DebugComments;
    UseDelay = s.UseDelay;
    Delay = s.Delay;
    LoadOpen = s.LoadOpen;
    OpenOther = s.OpenOther;
    LT = s.LT;
    counterStart = s.COUNTERSTART;
    counterStep = s.COUNTERSTEP;
    tags = TagSettings::fromSettings(s);
}

} // namespace tess
