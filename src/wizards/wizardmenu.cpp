/*
 * Opens each wizard window through one kept-window member per wizard. Each member holds a factory
 * lambda that builds its window with the main window as parent. The lambdas capture this, so
 * script() and the other inputs are read when a window is built, not when the menu is built, and
 * the referenced queue, file selection and tag managers must outlive the menu. SetMenus is static
 * and works on any menu whose entries carry the LISP names.
 */
#include "wizards/wizardmenu.h"

#include "core/drawingqueue.h"
#include "core/fileselection.h"
#include "wizards/frmLOGTextWiz.h"
#include "wizards/frmLayoutWiz.h"
#include "wizards/frmMtextSNR.h"
#include "wizards/frmPageSetupInWiz.h"
#include "wizards/frmPlotWiz.h"
#include "wizards/frmPurgeWiz.h"
#include "wizards/frmRepTextWiz.h"
#include "wizards/frmReportLimitsWiz.h"
#include "wizards/frmResetAcadSysVars.h"
#include "wizards/frmTBWiz.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace tess {

namespace {

// The hourglass on one window (not on the whole program: the wizard it opens shows its own
// pointer) for the lifetime of the guard; the window's pointer is put back as it was.
class WindowWaitCursor
{
public:
    // It records whether the window had its own cursor, so the destructor can tell a set cursor
    // from an inherited one.
    explicit WindowWaitCursor(QWidget *window) : m_window(window)
    {
        if (!m_window)
            return;
        m_had = m_window->testAttribute(Qt::WA_SetCursor);
        m_cursor = m_window->cursor();
        m_window->setCursor(Qt::WaitCursor);
    }
    ~WindowWaitCursor()
    {
        if (!m_window)
            return;
        // Without this check, restoring an inherited pointer with setCursor would pin it as the
        // window's own; unsetCursor lets it follow the parent again.
        if (m_had)
            m_window->setCursor(m_cursor);
        else
            m_window->unsetCursor();
    }
    WindowWaitCursor(const WindowWaitCursor &) = delete;
    WindowWaitCursor &operator=(const WindowWaitCursor &) = delete;

private:
    // A QPointer goes null if the window is destroyed during the wait, and the destructor then
    // does nothing.
    QPointer<QWidget> m_window;
    bool m_had = false;
    QCursor m_cursor;
};

} // namespace

WizardMenu::WizardMenu(QWidget *owner, std::function<ScriptFacts *()> script, DrawingQueue &queue, FileSelection &files,
                       TagManagers &tags)
    : QObject(owner), m_owner(owner), m_script(std::move(script)), m_queue(queue), m_files(files), m_tags(tags),
      m_pageSetup([this] {
          // The page-setup wizard gets a function rather than the lists, so it reads the current
          // drive and folders each time it calls it.
          return new frmPageSetupInWiz(
              this->script(), [this] { return mainFileLists(); }, m_owner);
      }),
      m_layout([this] { return new frmLayoutWiz(this->script(), &m_tags, m_owner); }), m_titleBlock([this] {
          // The queue count is read at each call, so it follows queue changes made after the
          // wizard was built.
          return new frmTBWiz(
              this->script(), [this] { return m_queue.count(); }, &m_tags, m_owner);
      }),
      m_plot([this] { return new frmPlotWiz(this->script(), m_owner); }),
      m_purge([this] { return new frmPurgeWiz(this->script(), m_owner); }),
      m_limits([this] { return new frmReportLimitsWiz(this->script(), m_owner); }),
      m_logText([this] { return new frmLOGTextWiz(this->script(), m_owner); }),
      m_repText([this] { return new frmRepTextWiz(this->script(), m_owner); }),
      m_mtext([this] { return new frmMtextSNR(this->script(), m_owner); }),
      m_reset([this] { return new frmResetAcadSysVars(m_owner); })
{
}

MainFileLists WizardMenu::mainFileLists() const
{
    return MainFileLists{m_files.drive(), m_files.folder(), m_files.fileListFolder()};
}

// showModal blocks until the window is hidden or closed, so releaseIfUnloaded runs only after the
// close box has had its chance to mark the window.
template <class Window> void WizardMenu::open(KeptWindow<Window> &window)
{
    window.get()->showModal();
    window.releaseIfUnloaded();
}

void WizardMenu::mnuCopyPageSetups_Click() { open(m_pageSetup); }

void WizardMenu::mnuRenameLayoutTabs_Click()
{
    // The guard lives until the method returns, so the hourglass covers the whole modal show.
    WindowWaitCursor wait(m_owner);
    open(m_layout);
}

void WizardMenu::mnuTBWiz_Click()
{
    WindowWaitCursor wait(m_owner);
    open(m_titleBlock);
}

void WizardMenu::mnuPlotWiz_Click() { open(m_plot); }

void WizardMenu::mnuPurgeWiz_Click() { open(m_purge); }

void WizardMenu::mnuReportLimitsWiz_Click() { open(m_limits); }

void WizardMenu::mnuReportTextWiz_Click() { open(m_logText); }

void WizardMenu::mnuRepTextWiz_Click() { open(m_repText); }

void WizardMenu::mnuMTEXTSnR_Click() { open(m_mtext); }

void WizardMenu::mnuResetAcadVars_Click() { open(m_reset); }

const QStringList &WizardMenu::lispMenuNames()
{
    static const QStringList names{QStringLiteral("mnuReportLimitsWiz"), QStringLiteral("mnuReportTextWiz"),
                                   QStringLiteral("mnuRepTextWiz"), QStringLiteral("mnuMTEXTSnR"),
                                   QStringLiteral("mnuTBWiz")};
    return names;
}

// Only lt == 1 disables: with lt 1 the five listed entries go grey, and 0, 2 or any other value
// enables them. Entries whose object name is not listed are never touched.
void WizardMenu::SetMenus(QMenu *wizards, int lt)
{
    if (!wizards)
        return;
    for (QAction *a : wizards->actions())
        if (lispMenuNames().contains(a->objectName()))
            a->setEnabled(lt != 1);
}

} // namespace tess
