/*
 * Checks and runs the file renamer's batch rename. planFinalize validates every new name, finds
 * equal new names and finds new names their folders already hold, reading each folder once through
 * the lister; its checks come before runRenamePass touches any file. The pass renames entries in
 * list order through a rename function defaulting to renameNoReplace, which maps each platform's
 * error numbers onto RenameFailure; that value decides whether an entry is skipped or the pass
 * ends. The message functions turn a plan or a pass into the texts shown.
 */
#include "utilities/renamerplan.h"

#include "core/endrequest.h"
#include "core/fileio.h"
#include "core/messages.h"

#include <QDir>
#include <QFile>
#include <QSet>

#ifdef Q_OS_WIN
#include "core/win32files.h"

#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tess {

QString invalidFileNameReason(const QString &name)
{
    // Checks run in order and the first failure gives the reason: emptiness, the dot names, length
    // in UTF-16 units, each character, the ending, then device names.
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("reserved name");
    if (name.size() > 255)
        return QStringLiteral("longer than 255 characters");
    for (const QChar c : name) {
        if (c.unicode() < 32)
            return QStringLiteral("control character");
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return QStringLiteral("character %1 not allowed").arg(c);
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return QStringLiteral("ends with a dot or a blank");
    // Device names are reserved with any extension: "CON", "nul.dwg", "COM1.txt".
    QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                                     QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    bool device = devices.contains(stem);
    // COM and LPT are reserved only with one digit from 1 to 9: "LPT1.dwg" is refused, while
    // "COM0" and "COM10" pass.
    if (!device && stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        device = stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
    if (device)
        return QStringLiteral("reserved device name");
    return {};
}

QStringList listFolderNames(const QString &folder)
{
    // Folders and hidden or system entries are included; "." and ".." are left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

FinalizePlan planFinalize(const QList<RenameEntry> &entries, const FolderLister &lister, Qt::CaseSensitivity names)
{
    // Where case is ignored, names are case-folded, so "Plan.DWG" and "plan.dwg" give one key.
    const auto key = [names](const QString &name) { return names == Qt::CaseSensitive ? name : name.toCaseFolded(); };
    FinalizePlan plan;
    for (const RenameEntry &e : entries) {
        if (!e.changes())
            continue;
        const QString reason = invalidFileNameReason(e.target);
        if (!reason.isEmpty())
            plan.invalidNames.append(QStringLiteral("%1 (%2)").arg(e.target, reason));
    }

    // Two equal new names are refused even in different folders; letter case counts.
    QSet<QString> seen;
    seen.reserve(entries.size());
    // Unchanged entries take part too: their target is their current name, so renaming another
    // entry to it is a duplicate. Folders are not considered here, and the first repeat ends the
    // search.
    for (const RenameEntry &e : entries) {
        if (seen.contains(e.target)) {
            plan.duplicates = true;
            break;
        }
        seen.insert(e.target);
    }

    // Each folder is read once; its names are compared as the file system compares them. Where it
    // ignores case, a case-only rename meets the file itself and is refused with the others.
    QHash<QString, QSet<QString>> folders;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const RenameEntry &e = entries.at(i);
        if (!e.changes())
            continue;
        // Listings are cached by the exact folder text and taken before any rename, so a name that
        // another entry would free still counts: in the chain a→b, b→c, b collides.
        auto it = folders.find(e.folder);
        if (it == folders.end()) {
            QSet<QString> folderNames;
            const QStringList listed = lister(e.folder);
            folderNames.reserve(listed.size());
            for (const QString &n : listed)
                folderNames.insert(key(n));
            it = folders.insert(e.folder, folderNames);
        }
        // On a case-insensitive system the case-only rename "x.dwg"→"X.dwg" meets the file's own
        // folded name and is recorded; on a case-sensitive one it is not. Indices refer to
        // entries.
        if (it->contains(key(e.target)))
            plan.collisions.append(i);
    }
    return plan;
}

#ifdef Q_OS_WIN
RenameOutcome renameNoReplace(const QString &from, const QString &to)
{
    // Neither MOVEFILE_REPLACE_EXISTING nor MOVEFILE_COPY_ALLOWED: an existing target or another volume
    // is an error, never a replacement or a copy. In the extended form, so that a path past MAX_PATH
    // characters is found.
    const win32::ErrorCode err = win32::moveNoReplace(QDir::toNativeSeparators(from).toStdWString(),
                                                      QDir::toNativeSeparators(to).toStdWString());
    if (err == 0)
        return {};
    RenameOutcome r;
    r.code = int(err);
    r.reason = systemErrorReason(int(err));
    // Sharing, lock and access errors all count as Locked, so the pass skips such a file instead
    // of stopping.
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: r.failure = RenameFailure::NotFound; break;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: r.failure = RenameFailure::TargetExists; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED: r.failure = RenameFailure::Locked; break;
    default: r.failure = RenameFailure::Other;
    }
    return r;
}
#else
namespace {

RenameOutcome outcomeOfErrno(int err)
{
    RenameOutcome r;
    r.code = err;
    r.reason = systemErrorReason(err); // a full disk reads "Disk full (...)" as a refused write does
    switch (err) {
    case ENOENT: r.failure = RenameFailure::NotFound; break;
    case EEXIST:
    // ENOTEMPTY comes from a target that is a non-empty folder and is treated as an existing
    // target.
    case ENOTEMPTY: r.failure = RenameFailure::TargetExists; break;
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
    case EROFS: r.failure = RenameFailure::Locked; break;
    default: r.failure = RenameFailure::Other;
    }
    return r;
}

} // namespace

RenameOutcome renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // With RENAME_NOREPLACE the kernel fails with EEXIST instead of replacing an existing target.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return {};
    // These errors mean the kernel or file system lacks the flag, so the link route below is
    // tried; any other error is final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return outcomeOfErrno(errno);
#endif
    // A file system without an exclusive rename: a second name that cannot replace, then the first
    // name removed. Where neither works the file stays as it is.
    if (::link(f.constData(), t.constData()) != 0)
        return outcomeOfErrno(errno);
    // The new name is linked by now; link fails with EEXIST on an existing target and with EXDEV
    // across volumes, so nothing is replaced or copied. errno is saved before the cleanup unlink
    // can overwrite it.
    if (::unlink(f.constData()) != 0) {
        const int err = errno;
        ::unlink(t.constData()); // the file keeps its old name only
        return outcomeOfErrno(err);
    }
    return {};
}
#endif

RenamePass runRenamePass(const QList<RenameEntry> &entries, const RenameFunction &rename,
                         const std::function<void()> &progress)
{
    RenamePass pass;
    // Entries go strictly in list order; the first unexpected failure returns at once, so later
    // entries keep their names and progress is not called for the failing entry.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const RenameEntry &e = entries.at(i);
        if (e.changes()) {
            const RenameOutcome r = rename(e.folder + e.current, e.folder + e.target);
            // Locked and missing files are recorded and skipped; TargetExists and Other are not ok
            // and end the pass.
            if (r.failure == RenameFailure::Locked || r.failure == RenameFailure::NotFound) {
                pass.skipped.append({i, r});
            } else if (!r.ok()) {
                pass.failedIndex = i;
                pass.failure = r;
                return pass;
            } else {
                pass.renamed.append(i);
            }
        }
        // progress and the end check run after every entry, unchanged ones included; a stop after
        // entry i leaves the entries from i + 1 on untouched.
        if (progress)
            progress();
        if (endRequested()) {
            pass.stopped = true;
            return pass;
        }
    }
    return pass;
}

QString duplicateNamesMessage() { return QStringLiteral("FileName Collisions Detected, can't rename."); }

QString invalidNamesMessage(const QStringList &invalid)
{
    return QStringLiteral("These new names are not valid file names; nothing was renamed:\r\n\r\n") +
           invalid.join(QStringLiteral("\r\n"));
}

QString collisionQuestion(const QString &target)
{
    return QStringLiteral("The file\r\n%1\r\nalready exists.. (Collision Detected)\r\n\r\nWould you like to continue?")
        .arg(target);
}

QString skippedFileMessage(const RenameEntry &entry, const RenameOutcome &outcome)
{
    // Any failure other than NotFound gets the locked text.
    QString text = outcome.failure == RenameFailure::NotFound
                       ? QStringLiteral("The file\r\n%1\r\nin the source list, was not found.").arg(entry.current)
                       : QStringLiteral("The file\r\n%1\r\nwas not able to be renamed due to the file being locked.")
                             .arg(entry.current);
    if (!outcome.reason.isEmpty())
        text += QStringLiteral("\r\n\r\n%1 -> %2: %3").arg(entry.current, entry.target, outcome.reason);
    return text;
}

QString passStoppedMessage(const QList<RenameEntry> &entries, const RenamePass &pass)
{
    // Only for a pass that ended at a failure: failedIndex must index entries, and a pass stopped
    // by the program's end leaves it at -1.
    const RenameEntry &e = entries.at(pass.failedIndex);
    QString text = unexpectedErrorText(pass.failure.code, pass.failure.reason, QStringLiteral("cmdDoIt_Click"),
                                       QStringLiteral("Form frmFileRenamer"));
    text += QStringLiteral("\r\n\r\n%1 -> %2: %3").arg(e.current, e.target, pass.failure.reason);
    text += QStringLiteral("\r\n\r\nThe renaming stopped here; the files after it were not touched.");
    if (pass.renamed.isEmpty()) {
        text += QStringLiteral("\r\nNo file was renamed in this pass.");
    } else {
        text += QStringLiteral("\r\nRenamed in this pass:");
        for (qsizetype i : pass.renamed)
            text += QStringLiteral("\r\n%1 -> %2").arg(entries.at(i).current, entries.at(i).target);
    }
    return text;
}

} // namespace tess
