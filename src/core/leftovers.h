#pragma once
// What saves cut short leave behind when the program ends without its exit (killed, a crash, a power
// cut): a writer's temporary file beside the file it was to replace ("<name>.tessaline-XXXXXX"), and
// the settings store's work folder in the temporary folder. The start removes this program's own and
// nothing else: only names its writers make, only this user's, and only where no other copy could be
// writing them now.

#include <QString>
#include <QStringList>

namespace tess {

// The template (for QTemporaryDir) of the settings store's work folder in the temporary folder. It
// names the process that made it, so that the folder of a copy still running is never taken for a
// leftover.
QString settingsWorkFolderTemplate();

// Whether another copy of the program works on this program folder: a run lock in dataFolder other
// than ownLock whose process is still there. A lock of another computer, or one that cannot be read,
// counts as running (nothing can tell otherwise).
bool anotherCopyRuns(const QString &dataFolder, const QString &ownLock);

struct LeftoverPlaces {
    QString dataFolder;      // DATA, with the run locks
    QString ownLock;         // the lock this copy holds
    QStringList scriptPaths; // the batch scripts: their own temporary files only
    QString tempFolder;      // where the settings store makes its work folders
};

// Removes the writers' temporary files in DATA and those of the batch scripts (unless another copy
// runs on the program folder), and the settings work folders of processes that ended. Only regular
// files and folders of this user, never a link. Returns how many it removed.
int removeLeftovers(const LeftoverPlaces &places);

} // namespace tess
