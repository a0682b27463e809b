/*
 * Routes reads of the Options dialog's boxes to the installed OptionsFields, making it on first
 * use through the installed maker. With no object and no maker, a static default answers, and its
 * getters read the applied MainSettings.
 */
#include "options/optionsfields.h"

#include "core/mainsettings.h"

#include <QScopedValueRollback>

namespace tess {

namespace {
OptionsFields g_fromSettings;
OptionsFields *g_fields = nullptr;
std::function<OptionsFields *()> g_make;
bool g_making = false; // the maker runs; the dialog being made asks the settings
} // namespace

QString OptionsFields::normalOutputFile() const { return mainSettings().SCROutputPathNorm; }
QString OptionsFields::altOutputFile() const { return mainSettings().SCROutputPathAlt; }
bool OptionsFields::normalOutputSelected() const { return mainSettings().OutputToDefaultPath == 1; }
QString OptionsFields::switches() const { return mainSettings().Switches; }
QString OptionsFields::autoCadExe() const { return mainSettings().AutoCADEXE; }

void setOptionsFields(OptionsFields *fields) { g_fields = fields; }

void setOptionsFieldsMaker(std::function<OptionsFields *()> make) { g_make = std::move(make); }

OptionsFields *installedOptionsFields() { return g_fields; }

bool optionsFieldsMakerInstalled() { return bool(g_make); }

OptionsFields *optionsFields()
{
    // g_making blocks re-entry: a call made while the maker is building the dialog gets
    // g_fromSettings instead of starting a second make. The rollback resets the flag even when the
    // maker throws.
    if (!g_fields && g_make && !g_making) {
        const QScopedValueRollback<bool> making(g_making, true);
        // A maker that returns nullptr leaves g_fields unset, so the next call runs the maker
        // again.
        g_fields = g_make();
    }
    return g_fields ? g_fields : &g_fromSettings;
}

} // namespace tess
