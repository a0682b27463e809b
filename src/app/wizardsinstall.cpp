/*
 * Builds the wizard menu object and adds its entries from one table, most under "&Wizards" and one
 * under Tools. The plot wizard's entry is added but hidden. SetMenus, which applies the LT setting
 * to the menu, runs once here, again after every settings apply, and each time the menu is about
 * to show.
 */
#include "app/wizardsinstall.h"

#include "app/featurehost.h"
#include "core/mainsettings.h"
#include "mainwin/frmMain.h"
#include "wizards/wizardmenu.h"

#include <QAction>
#include <QMenu>

namespace tess {

void installWizards(FeatureHost &app, frmMain &w, TagManagers &tags)
{
    // The facts are fetched through a callback, so the wizards use whatever facts the window holds
    // when they run, not when this install runs.
    auto *wizards = new WizardMenu(
        &w, [&w] { return w.scriptFacts(); }, *w.queue(), *w.files(), tags);

    struct Entry {
        MainMenu menu;
        const char *name;
        const char *caption;
        void (WizardMenu::*handler)();
        // Only the Tools entry sets before ("mnubreak002"); every "&Wizards" entry keeps "" and is
        // appended, so the table order is the menu order.
        const char *before = ""; // the item it stands before; "" at the end
    };
    // "&Wizards" in its order.
    const Entry entries[] = {
        {MainMenu::Wizards, "mnuCopyPageSetups", "&Import Page Setup", &WizardMenu::mnuCopyPageSetups_Click},
        {MainMenu::Wizards, "mnuRenameLayoutTabs", "L&ayouts", &WizardMenu::mnuRenameLayoutTabs_Click},
        {MainMenu::Wizards, "mnuPlotWiz", "P&lot", &WizardMenu::mnuPlotWiz_Click},
        {MainMenu::Wizards, "mnuPurgeWiz", "&Purge", &WizardMenu::mnuPurgeWiz_Click},
        {MainMenu::Wizards, "mnuReportLimitsWiz", "R&eport Limits to File", &WizardMenu::mnuReportLimitsWiz_Click},
        {MainMenu::Wizards, "mnuReportTextWiz", "Search and &LOG Text", &WizardMenu::mnuReportTextWiz_Click},
        {MainMenu::Wizards, "mnuRepTextWiz", "S&earch and Replace Text", &WizardMenu::mnuRepTextWiz_Click},
        {MainMenu::Wizards, "mnuMTEXTSnR", "Seach and Replace &MTEXT", &WizardMenu::mnuMTEXTSnR_Click},
        {MainMenu::Wizards, "mnuTBWiz", "&Title-Block Update", &WizardMenu::mnuTBWiz_Click},
        {MainMenu::Tools, "mnuResetAcadVars", "&Reset AutoCAD\u00AE System Variables",
         &WizardMenu::mnuResetAcadVars_Click, "mnubreak002"},
    };
    for (const Entry &e : entries) {
        QAction *a =
            w.addMenuItem(e.menu, QLatin1String(e.name), QString::fromUtf8(e.caption), QLatin1String(e.before));
        // The pointer to member is connected with the wizard menu as receiver, so each item calls
        // its own handler, and the connection ends if that object is destroyed.
        QObject::connect(a, &QAction::triggered, wizards, e.handler);
        // The plot wizard's entry is never shown.
        if (a->objectName() == QLatin1String("mnuPlotWiz"))
            a->setVisible(false);
    }

    // SetMenus: now, after the Options dialog applied its values, and each time the menu opens (so
    // entries installed later follow the rule too).
    QMenu *menu = w.menu(MainMenu::Wizards);
    // mainSettings().LT is read at each call, not captured, so a changed setting takes effect at
    // the next apply or opening.
    auto setMenus = [menu] { WizardMenu::SetMenus(menu, mainSettings().LT); };
    setMenus();
    QObject::connect(&app, &FeatureHost::settingsApplied, menu, setMenus);
    QObject::connect(menu, &QMenu::aboutToShow, menu, setMenus);
}

} // namespace tess
