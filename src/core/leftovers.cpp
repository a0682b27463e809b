#include "core/leftovers.h"

#include "core/fileio.h"
#include "core/pathtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tess {

namespace {

const QString kWorkFolderPrefix = QStringLiteral("tessaline-settings-");
const QString kRunLockEnding = QStringLiteral("-running.lock");

// Whether the process of that id is still there (also when it is another user's).
bool processRuns(qint64 pid)
{
    if (pid <= 0)
        return true; // no process to ask: taken as running
#ifdef Q_OS_WIN
    const HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    ::CloseHandle(h);
    return running;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

// Whether a lock file's host name is this machine's. QLockFile writes the computer's NetBIOS name
// (COMPUTERNAME) on Windows, which is the host name in capitals there, and the host name elsewhere.
bool isThisMachine(const QString &host)
{
#ifdef Q_OS_WIN
    return host.compare(qEnvironmentVariable("COMPUTERNAME"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
#else
    return host == QSysInfo::machineHostName();
#endif
}

// A regular file (folder when folder is true) of this user's, links not followed.
bool ownEntry(const QString &path, bool folder)
{
#ifdef Q_OS_WIN
    const QFileInfo fi(path);
    return !fi.isSymLink() && !fi.isJunction() && (folder ? fi.isDir() : fi.isFile());
#else
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::geteuid())
        return false;
    return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
#endif
}

// What a copy's lock file holds (QLockFile's lines: the process id, the program's name, the
// computer's name), read without waiting on what is not a regular file. False when it cannot be
// read or is not a lock's.
bool readLockInfo(const QString &path, qint64 &pid, QString &host, QString &application)
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes).ok())
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    bool number = false;
    pid = lines.isEmpty() ? 0 : lines.at(0).trimmed().toLongLong(&number);
    if (!number || lines.size() < 3)
        return false;
    application = QString::fromUtf8(lines.at(1));
    host = QString::fromUtf8(lines.at(2));
    return true;
}

QStringList namesIn(const QString &folder, QDir::Filters kind)
{
    return QDir(folder).entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
}

int removeFiles(const QString &folder, const QStringList &names)
{
    int removed = 0;
    for (const QString &name : names) {
        const QString path = joinPath(folder, name);
        if (ownEntry(path, false) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace

QString lockNameRefusal(const QString &lockPath)
{
#ifdef Q_OS_WIN
    const QFileInfo fi(lockPath);
    if (fi.isSymLink() || fi.isJunction())
        return QStringLiteral("It is a link, not a regular file");
    return !fi.exists() || fi.isFile() ? QString() : notRegularFileText(lockPath);
#else
    struct stat st;
    if (::lstat(QFile::encodeName(lockPath).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("It is a link, not a regular file");
    return notRegularFileText(lockPath);
#endif
}

QString settingsWorkFolderTemplate()
{
    return joinPath(QDir::tempPath(), kWorkFolderPrefix + QString::number(QCoreApplication::applicationPid()) +
                                          QStringLiteral("-XXXXXX"));
}

bool anotherCopyRuns(const QString &dataFolder, const QString &ownLock)
{
    const QString own = QFileInfo(ownLock).fileName();
    for (const QString &name : namesIn(dataFolder, QDir::Files)) {
        // A lock is a regular file: a pipe, a device or a link of that name is no copy's, and is
        // never opened (a pipe would keep the start waiting for ever).
        if (!name.endsWith(kRunLockEnding) || name == own || !lockNameRefusal(joinPath(dataFolder, name)).isEmpty())
            continue;
        qint64 pid = 0;
        QString host;
        QString application;
        if (!readLockInfo(joinPath(dataFolder, name), pid, host, application))
            return true;
        if (!isThisMachine(host) || processRuns(pid))
            return true;
    }
    return false;
}

int removeLeftovers(const LeftoverPlaces &places)
{
    int removed = 0;
    if (!places.dataFolder.isEmpty() && !anotherCopyRuns(places.dataFolder, places.ownLock)) {
        // Only the names the writers give their temporary files: a user's own copies ("Favorites.dat.
        // backup", "tessaline.log.2024q1") stay.
        QStringList folders{QDir::cleanPath(places.dataFolder)};
        for (const QString &folder : places.folders) {
            if (!folder.isEmpty() && !folders.contains(QDir::cleanPath(folder)))
                folders << QDir::cleanPath(folder);
        }
        for (const QString &folder : folders) {
            QStringList leftovers;
            for (const QString &name : namesIn(folder, QDir::Files)) {
                if (isWriterTemporaryName(name))
                    leftovers << name;
            }
            removed += removeFiles(folder, leftovers);
        }
        // Beside a batch script, only that script's own.
        for (const QString &script : places.scriptPaths) {
            const QString folder = FolderOf(script);
            const QString base = FileNameOf(script);
            if (folder.isEmpty() || base.isEmpty())
                continue;
            QStringList ofScript;
            for (const QString &name : namesIn(folder, QDir::Files)) {
                if (name.startsWith(base) && isWriterTemporaryName(name) && name.size() == base.size() + 17)
                    ofScript << name;
            }
            removed += removeFiles(folder, ofScript);
        }
    }
    // The settings store's work folders name the process that made them.
    for (const QString &name : namesIn(places.tempFolder, QDir::Dirs)) {
        if (!name.startsWith(kWorkFolderPrefix))
            continue;
        const QString pidText = name.mid(kWorkFolderPrefix.size()).section(QLatin1Char('-'), 0, 0);
        bool number = false;
        const qint64 pid = pidText.toLongLong(&number);
        const QString path = joinPath(places.tempFolder, name);
        if (number && pid != QCoreApplication::applicationPid() && !processRuns(pid) && ownEntry(path, true) &&
            QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace tess
