#include "core/launcher.h"

#include "core/messages.h"
#include "core/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tess {

namespace {
Launcher g_default;
Launcher *g_launcher = nullptr;
} // namespace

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
    p.setArguments(arguments);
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
