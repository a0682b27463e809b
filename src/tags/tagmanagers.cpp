/*
 * Creates the two tag managers on demand and shows them modally for the main window. The user tag
 * manager is created on first request by userTagManager, is passed once to the setup callback, and
 * is kept in a QPointer. The project manager lives in a KeptWindow that is built by a factory
 * lambda. Both managers are shown through execOwnedBy, which parents the dialog to the owner for
 * the modal run and afterwards returns it to the main window.
 */
#include "tags/tagmanagers.h"

#include "tags/frmProjectTagManager.h"
#include "tags/frmVARSetup.h"
#include "widgets/screenplacement.h"

#include <QDialog>

namespace tess {

TagManagers::TagManagers(QWidget *home, std::function<QString()> drawingFolder)
    : QObject(home), m_home(home), m_drawingFolder(std::move(drawingFolder)),
      m_project([this] { return new frmProjectTagManager(m_drawingFolder, m_home); })
{
    setObjectName(QStringLiteral("tagManagers"));
}

TagManagers::~TagManagers() = default;

frmVARSetup *TagManagers::userTagManager()
{
    // Without a main window, nothing is made and nullptr is returned. The setup callback runs only
    // at creation, never on a later call.
    if (!m_user && m_home) {
        m_user = new frmVARSetup(m_home);
        if (m_userSetup)
            m_userSetup(m_user);
    }
    return m_user;
}

void TagManagers::setUserTagManagerSetup(std::function<void(frmVARSetup *)> setup) { m_userSetup = std::move(setup); }

frmProjectTagManager *TagManagers::projectTagManager() const { return m_project.existing(); }

void TagManagers::execOwnedBy(QDialog *dialog, QWidget *owner)
{
    // The guard detects a dialog that was deleted while exec ran its event loop.
    QPointer<QDialog> guard(dialog);
    // setParent with the window flags passed keeps the dialog a top-level window. Plain
    // setParent(QWidget*) resets the flags.
    if (owner && owner != dialog->parentWidget())
        dialog->setParent(owner, dialog->windowFlags());
    dialog->exec();
    // Back to the main window, so the manager outlives an owner that goes away.
    if (guard && m_home && guard->parentWidget() != m_home)
        guard->setParent(m_home, guard->windowFlags());
}

void TagManagers::showUserTagManager(QWidget *owner)
{
    frmVARSetup *user = userTagManager();
    if (!user)
        return;
    // Reloads before centring, so a manager discarded by its close box shows fresh values.
    user->ensureLoaded();
    centreOnScreen(user, owner);
    execOwnedBy(user, owner);
}

void TagManagers::showProjectTagManager(QWidget *owner)
{
    execOwnedBy(m_project.get(), owner);
    m_project.releaseIfUnloaded();
}

void TagManagers::applyTemplateCommand(const QString &name)
{
    if (frmVARSetup *user = userTagManager())
        user->applyTemplateCommand(name);
}

} // namespace tess
