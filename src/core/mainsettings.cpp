/*
 * Hands out the one MainSettings, built on first use and kept afterwards.
 */
#include "core/mainsettings.h"

namespace tess {

MainSettings &mainSettings()
{
    static MainSettings s;
    return s;
}

} // namespace tess
