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

// Why a lock file (QLockFile) may not be taken or read at lockPath, or "" when it may: the name is
// free or holds a regular file (links not followed). A lock reads what stands at its name, and a
// pipe there would keep it waiting for ever.
QString lockNameRefusal(const QString &lockPath);

// Whether another copy of the program works on this program folder: a run lock in dataFolder other
// than ownLock whose process is still there. A lock of another computer, or one that cannot be read,
// counts as running (nothing can tell otherwise); a name that is no regular file is no lock.
bool anotherCopyRuns(const QString &dataFolder, const QString &ownLock);

struct LeftoverPlaces {
    QString dataFolder;      // DATA, with the run locks
    QString ownLock;         // the lock this copy holds
    QStringList scriptPaths; // the batch scripts: their own temporary files only
    QString tempFolder;      // where the settings store makes its work folders
    QStringList folders;     // more folders the writers save in (the settings file's, SCRIPTS)
};

// Removes the writers' temporary files in DATA and the other folders and those of the batch scripts
// (unless another copy runs on the program folder), and the settings work folders of processes that ended. Only regular
// files and folders of this user, never a link. Returns how many it removed.
int removeLeftovers(const LeftoverPlaces &places);

} // namespace tess
