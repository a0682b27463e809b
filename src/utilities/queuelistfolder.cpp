/*
 * Manages the saved queue lists in a folder: it checks a list's file name, builds the wildcard
 * patterns for shared, personal and text lists, finds a list's file as it is spelled on disk, and
 * saves, renames and deletes lists. Every path is folder + name with no separator added, so folder
 * must end with one. Each operation checks names with invalidFileNameReason before touching the
 * disk and reports failures as FileResult values carrying an error number, the path and a reason.
 */
#include "utilities/queuelistfolder.h"

#include "core/messages.h"
#include "utilities/queuelistfile.h"
#include "utilities/renamerplan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tess {

QString listFileNameProblem(const QString &fileName) { return invalidFileNameReason(fileName); }

// Either extension counts in any letter case: "a.lst" and "B.Txt" both qualify.
bool hasListExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".LST"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive);
}

QString sharedListPattern() { return QLatin1Char('*') + QueueListFile::extension(); }

QString personalListPattern(const QString &login)
{
    // Wildcard characters in the login are wrapped in brackets so they match only themselves: the
    // login "a*b" gives "a[*]b*.LST".
    QString escaped;
    for (const QChar c : login) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped + sharedListPattern();
}

QString textListPattern() { return QStringLiteral("*.TXT"); }

QString listFileOnDisk(const QString &folder, const QString &fileName)
{
    // An invalid name finds nothing, and no listing is read for it.
    if (!listFileNameProblem(fileName).isEmpty())
        return QString();
#ifndef Q_OS_WIN
    // A system that tells letter cases apart finds the name as typed at once. (On Windows the name as
    // typed finds the file in any case, and a save through it would rename the file to that case:
    // the file's own case comes from the listing.)
    if (QFileInfo(folder + fileName).isFile())
        return fileName;
#endif
    // Only files are listed, so a folder spelled like the list is never returned; the first name
    // equal ignoring case wins.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

FileResult saveQueueList(const QString &folder, const QString &fileName, const QStringList &entries)
{
    const QString problem = listFileNameProblem(fileName);
    if (!problem.isEmpty())
        return fileFailure(kPathFileAccessError, folder + fileName, problem);
    // Saving over a list spelled in another case writes into that file, so the folder never gets
    // two lists differing only in case; a new list takes the name as typed.
    const QString onDisk = listFileOnDisk(folder, fileName);
    return QueueListFile::write(folder + (onDisk.isEmpty() ? fileName : onDisk), entries);
}

ListRenameResult renameQueueList(const QString &folder, const QString &oldName, const QString &newName)
{
    ListRenameResult result;
    const QString from = folder + oldName;
    for (const QString &name : {oldName, newName}) {
        const QString problem = listFileNameProblem(name);
        if (!problem.isEmpty()) {
            result.outcome = ListRenameOutcome::Failed;
            result.file = fileFailure(kPathFileAccessError, folder + name, problem);
            return result;
        }
    }
    if (!QFileInfo(from).isFile()) {
        result.outcome = ListRenameOutcome::Failed;
        result.file = fileFailure(kFileNotFound, from, fileNotFoundText());
        return result;
    }
    // Same name: there is nothing to rename, and the result goes back as built.
    if (newName == oldName)
        return result;
    // Any entry of the folder equal to the new name ignoring case, other than the list itself.
    const bool caseChangeOnly = newName.compare(oldName, Qt::CaseInsensitive) == 0;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Example: renaming "a.LST" to "A.LST" finds "a.LST", which equals the old name on a case-only
    // change and is passed over; a separate "A.LST" entry would still count as taken.
    for (const QString &name : names) {
        if (name.compare(newName, Qt::CaseInsensitive) == 0 && !(caseChangeOnly && name == oldName)) {
            result.outcome = ListRenameOutcome::NameTaken;
            return result;
        }
    }
    const RenameOutcome r = renameNoReplace(from, folder + newName);
    if (r.ok())
        return result;
    // A target that appeared after the listing is reported as a taken name too.
    result.outcome =
        r.failure == RenameFailure::TargetExists ? ListRenameOutcome::NameTaken : ListRenameOutcome::Failed;
    const int error = r.failure == RenameFailure::NotFound ? kFileNotFound
                      : r.failure == RenameFailure::Locked ? kPermissionDenied
                                                           : kPathFileAccessError;
    result.file = fileFailure(error, from, r.reason);
    return result;
}

FileResult deleteQueueList(const QString &folder, const QString &fileName)
{
    const QString path = folder + fileName;
    const QString problem = listFileNameProblem(fileName);
    if (!problem.isEmpty())
        return fileFailure(kPathFileAccessError, path, problem);
    const QFileInfo info(path);
    // A link whose target is gone passes this check and then meets the isFile test below.
    if (!info.exists() && !info.isSymLink())
        return fileFailure(kFileNotFound, path, fileNotFoundText());
    if (!info.isFile())
        return fileFailure(kPathFileAccessError, path, QStringLiteral("It is a folder or a device, not a list"));
    if (isReadOnlyFile(path))
        return fileFailure(kPermissionDenied, path, QStringLiteral("The list is read-only"));
    QFile f(path);
    // After a failed remove, a file still present means it was refused; one gone means it vanished
    // meanwhile.
    if (!f.remove())
        return fileFailure(f.exists() ? kPermissionDenied : kFileNotFound, path, f.errorString());
    FileResult ok;
    ok.path = path;
    return ok;
}

} // namespace tess
