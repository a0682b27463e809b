/*
 * Gives a test its own program folder, settings file, login and computer names, and temporary
 * folder. The constructor saves each current override, then installs the test's own, and the
 * destructor restores the saved values in reverse order. The path helpers build strings with
 * native separators on m_dir. settingsFile uses the path exactly as QTemporaryDir gives it.
 */
#include "tempprogramfolder.h"

#include "core/appenvironment.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tess::test {

namespace {
// Where QDir::tempPath() looks first.
#ifdef Q_OS_WIN
constexpr char kTempVariable[] = "TMP";
#else
constexpr char kTempVariable[] = "TMPDIR";
#endif
} // namespace

TempProgramFolder::TempProgramFolder(const QString &login)
    : m_previousFolder(AppEnvironment::programFolderOverride()), m_previousLogin(AppEnvironment::loginNameOverride()),
      m_previousComputer(AppEnvironment::computerNameOverride()), m_previousSettingsFile(SettingsStore::usedFile())
{
    // Both temporary folders must exist before anything is overridden, so a failure ends the run
    // with nothing yet to put back.
    if (!m_dir.isValid() || !m_temp.isValid())
        qFatal("cannot create a temporary program folder: %s", qPrintable(m_dir.errorString()));
    // Whether the variable was set is kept apart from its value, so a variable that was unset is
    // unset again rather than left set to an empty value.
    m_hadTemp = qEnvironmentVariableIsSet(kTempVariable);
    m_previousTemp = qgetenv(kTempVariable);
    qputenv(kTempVariable, QFile::encodeName(QDir::toNativeSeparators(m_temp.path())));
    QDir d(m_dir.path());
    for (const char *sub : {"DATA", "SCRIPTS", "SCRIPTS-SIMPLE", "LISP", "BACKUP"})
        d.mkdir(QLatin1String(sub));
    AppEnvironment::overrideProgramFolder(QDir::toNativeSeparators(m_dir.path()));
    AppEnvironment::overrideLoginName(login);
    AppEnvironment::overrideComputerName(QStringLiteral("TESTPC"));
    SettingsStore::useFile(settingsFile());
}

TempProgramFolder::~TempProgramFolder()
{
    SettingsStore::useFile(m_previousSettingsFile);
    AppEnvironment::overrideProgramFolder(m_previousFolder);
    AppEnvironment::overrideLoginName(m_previousLogin);
    AppEnvironment::overrideComputerName(m_previousComputer);
    if (m_hadTemp)
        qputenv(kTempVariable, m_previousTemp);
    else
        qunsetenv(kTempVariable);
}

QString TempProgramFolder::folder() const { return QDir::toNativeSeparators(m_dir.path()); }
QString TempProgramFolder::path() const { return folder() + AppEnvironment::separator(); }
QString TempProgramFolder::data() const { return path() + QStringLiteral("DATA") + AppEnvironment::separator(); }
QString TempProgramFolder::settingsFile() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

QString TempProgramFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString full = m_dir.filePath(relative);
    // mkpath makes any folders named in relative: SCRIPTS/sub/a.scr creates SCRIPTS/sub first.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture %s", qPrintable(full));
    f.write(bytes);
    return QDir::toNativeSeparators(full);
}

} // namespace tess::test
