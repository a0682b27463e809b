#include "core/launcher.h"

#include "core/messages.h"
#include "core/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace tess {

namespace {
Launcher g_default;
Launcher *g_launcher = nullptr;

#ifdef Q_OS_WIN
// Starts the program through the shell, as the Run box does: a program known only through App
// Paths (wordpad.exe) or named without its extension is found there. False when the shell could
// not start it (it shows no box of its own).
bool shellStart(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QStringList quoted;
    for (const QString &a : arguments)
        quoted << windowsCommandLineArgument(a);
    const QString file = QDir::toNativeSeparators(program);
    const QString parameters = quoted.join(QLatin1Char(' '));
    const QString folder = QDir::toNativeSeparators(workingFolder);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpFile = reinterpret_cast<LPCWSTR>(file.utf16());
    info.lpParameters = parameters.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(parameters.utf16());
    info.lpDirectory = folder.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(folder.utf16());
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}
#endif
} // namespace

QString windowsCommandLineArgument(const QString &arg)
{
    // The characters cmd gives a meaning of its own to outside quotes (a batch file is started
    // through it), besides the blanks and the quote that end or begin an argument for every program.
    static const QString special = QStringLiteral(" \t\n\v\"&|<>^(),;=");
    if (!arg.isEmpty() && std::none_of(arg.cbegin(), arg.cend(), [](QChar c) { return special.contains(c); }))
        return arg;
    QString out = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (const QChar c : arg) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        out += QString(c == QLatin1Char('"') ? backslashes * 2 + 1 : backslashes, QLatin1Char('\\'));
        backslashes = 0;
        out += c;
    }
    out += QString(backslashes * 2, QLatin1Char('\\'));
    out += QLatin1Char('"');
    return out;
}

bool isDesktopOpener(const QString &program)
{
    QString name = QFileInfo(program).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    static const QStringList openers = {QStringLiteral("xdg-open"),   QStringLiteral("gio"),
                                        QStringLiteral("kde-open"),   QStringLiteral("kde-open5"),
                                        QStringLiteral("gnome-open"), QStringLiteral("exo-open")};
    return openers.contains(name);
}

LaunchResult startWatchedOpener(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                std::function<void(const QString &reason)> failed)
{
    LaunchResult r;
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    if (!workingFolder.isEmpty() && QFileInfo(workingFolder).isDir())
        process->setWorkingDirectory(workingFolder);
    // The opener's output is of no use here; a full pipe must not stop it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QString name = QFileInfo(program).fileName();
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed, name](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // Ended by the program's own end: nothing to tell any more.
                         if (QCoreApplication::closingDown() || (status == QProcess::NormalExit && exitCode == 0))
                             return;
                         if (status != QProcess::NormalExit)
                             failed(name + QStringLiteral(" was stopped before it could open the file."));
                         else if (exitCode == 3)
                             failed(name + QStringLiteral(" found no program on this desktop to open the file."));
                         else
                             failed(name + QStringLiteral(" could not open the file (exit status %1).").arg(exitCode));
                     });
    process->start();
    r.ok = process->waitForStarted();
    if (!r.ok) {
        r.error = process->errorString();
        delete process;
    }
    return r;
}

LaunchResult Launcher::start(const QString &program, const QStringList &arguments, const QString &workingFolder,
                             const LateFailure &lateFailure)
{
    LaunchResult r;
#ifdef Q_OS_WIN
    // The shell first, a plain start of the program as found on the disk or the PATH after it.
    if (shellStart(program, arguments, workingFolder)) {
        r.ok = true;
        return r;
    }
#endif
    const bool hasFolder = program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'));
    const bool exists = hasFolder ? QFileInfo(program).isFile() : !QStandardPaths::findExecutable(program).isEmpty();
    if (!exists) {
        r.notFound = true;
        r.error = fileNotFoundText();
        return r;
    }
    if (isDesktopOpener(program)) {
        const QString target = arguments.isEmpty() ? program : arguments.last();
        return startWatchedOpener(program, arguments, workingFolder, [lateFailure, target](const QString &reason) {
            LaunchResult late;
            late.error = reason;
            if (lateFailure)
                lateFailure(late);
            else
                msgBox(openFailureMessage(target, reason), vbOKOnly | vbExclamation);
        });
    }
    QProcess p;
    p.setProgram(program);
#ifdef Q_OS_WIN
    // Quoted by the same rule as the shell's start (Qt's own leaves cmd's characters bare).
    QStringList quoted;
    for (const QString &a : arguments)
        quoted << windowsCommandLineArgument(a);
    p.setNativeArguments(quoted.join(QLatin1Char(' ')));
#else
    p.setArguments(arguments);
#endif
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(workingFolder);
    r.ok = p.startDetached();
    if (!r.ok)
        r.error = p.errorString();
    return r;
}

LaunchResult Launcher::open(const QString &target, const QString &, const LateFailure &)
{
    LaunchResult r;
    r.error = QStringLiteral("No program is associated with %1").arg(target);
    return r;
}

void setLauncher(Launcher *l) { g_launcher = l; }

Launcher *launcher() { return g_launcher ? g_launcher : &g_default; }

} // namespace tess
