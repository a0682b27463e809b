/*
 * Builds the "User Script" pane, connects it to the main window's queue, file selection, settings
 * and Create buttons, puts the simple-mode selector over it, and adds the Script menu's
 * batch-script view item. The window then reads and changes the script only through
 * PaneScriptFacts, which forwards each call to the pane. The steps run in order: the pane is
 * handed to the window and given its sources before its folder and filter are set, and the facts
 * are registered and the Create rule applied before the editor and the browser are installed.
 */
#include "app/scriptsinstall.h"

#include "app/featurehost.h"
#include "app/scriptbrowserinstall.h"
#include "app/scripteditorinstall.h"
#include "core/appenvironment.h"
#include "core/fileselection.h"
#include "core/mainsettings.h"
#include "core/scriptfacts.h"
#include "mainwin/frmMain.h"
#include "scripts/simplescriptselector.h"
#include "scripts/texteditor.h"
#include "scripts/userscriptpane.h"

#include <QAction>

namespace tess {

namespace {

// The script pane as the main window sees it.
class PaneScriptFacts final : public QObject, public ScriptFacts
{
public:
    // The pane is the QObject parent, so Qt deletes these facts with the pane and m_pane never
    // outlives its target.
    explicit PaneScriptFacts(UserScriptPane *pane) : QObject(pane), m_pane(pane) {}
    bool scriptIsEmpty() const override { return m_pane->scriptText().isEmpty(); }
    QString scriptText() const override { return m_pane->scriptText(); }
    QString scriptName() const override { return m_pane->scriptName(); }
    bool matchesItsFile() const override { return m_pane->scriptMatchesItsFile(); }
    void loadScript(const QString &text, const QString &name, TextEncoding encoding) override
    {
        m_pane->loadScript(text, name, encoding);
    }
    void restoreScript(const QString &text, const QString &name) override { m_pane->restoreScript(text, name); }
    // Only the text changes here; the name and encoding the pane holds from loadScript or
    // restoreScript stay as they were.
    void editScriptText(const QString &text) override { m_pane->setScriptText(text); }
    void markKept() override { m_pane->markScriptKept(); }

private:
    UserScriptPane *m_pane;
};

} // namespace

SimpleScriptSelector *installScripts(FeatureHost &app, frmMain &w, TagManagers &tags)
{
    FileSelection *files = w.files();

    auto *pane = new UserScriptPane;
    w.setScriptPane(pane);
    pane->setSources(w.queue(), files);
    QObject::connect(pane, &UserScriptPane::createButtonsEnabledRequested, &w, &frmMain::setCreateButtonsEnabled);
    QObject::connect(pane, &UserScriptPane::metaScanRequested, &app, &FeatureHost::metaScanRequested);
    QObject::connect(pane, &UserScriptPane::controlStatesChanged, &w, &frmMain::RefreshQueueControls);
    // When the home scripts folder cannot be used, setScriptListFolder returns false and the list
    // falls back to the program's "SCRIPTS" subfolder.
    if (!pane->setScriptListFolder(UserScriptPane::scriptsHomeFolder()))
        pane->setScriptListFolder(AppEnvironment::subFolder(QStringLiteral("SCRIPTS")));
    QObject::connect(files, &FileSelection::folderChanged, pane, &UserScriptPane::drawingFolderChanged);
    pane->setFilterText(mainSettings().SCRPattern);
    // Leaving the "User Script" tab re-reads the script list.
    QObject::connect(&w, &frmMain::userScriptTabLeft, pane, &UserScriptPane::frameUserScriptList_Click);

    // The script folder may have changed with the settings.
    QObject::connect(&app, &FeatureHost::settingsApplied, pane, [pane] {
        // The same fallback as at start, run on every settings apply, because the home folder may
        // now be a different one or may no longer exist.
        if (!pane->setScriptListFolder(UserScriptPane::scriptsHomeFolder()))
            pane->setScriptListFolder(AppEnvironment::subFolder(QStringLiteral("SCRIPTS")));
    });

    auto *simple = new SimpleScriptSelector(pane);
    // The window hands back the frame the selector is to fill, so the selector is registered with
    // the window before it builds its controls.
    simple->fillFrame(w.setSimpleScriptSelector(simple));
    simple->setFolder(SimpleScriptSelector::simpleScriptsFolder());

    QAction *view = w.addMenuItem(MainMenu::Script, QStringLiteral("mnuViewBatchScript"),
                                  QStringLiteral("&View \"tessaline.scr\""));
    QObject::connect(view, &QAction::triggered, &w, [] { mnuViewBatchScript_Click(); });

    w.setScriptFacts(new PaneScriptFacts(pane));
    // The Create buttons follow the script now shown.
    pane->applyCreateRule();
    // The editor's and the browser's handlers read the script through the window's facts, which
    // are registered just above.
    installScriptEditor(w, *pane, tags);
    installScriptBrowser(app, w, pane, simple);
    return simple;
}

} // namespace tess
