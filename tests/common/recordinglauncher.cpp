/*
 * Stands in as the launcher for its lifetime and puts back the one found at construction; each
 * start or open is appended to calls and answered with nextResult.
 */
#include "recordinglauncher.h"

namespace tess::test {

RecordingLauncher::RecordingLauncher() : m_previous(launcher()) { setLauncher(this); }

RecordingLauncher::~RecordingLauncher() { setLauncher(m_previous); }

LaunchResult RecordingLauncher::start(const QString &program, const QStringList &arguments,
                                      const QString &workingFolder, const LateFailure &)
{
    calls.append({program, arguments, workingFolder, false});
    return nextResult;
}

LaunchResult RecordingLauncher::open(const QString &target, const QString &workingFolder, const LateFailure &)
{
    // Opens keep the target in program, with no arguments.
    calls.append({target, {}, workingFolder, true});
    return nextResult;
}

} // namespace tess::test
