/*
 * Builds the text blocks of the run log and appends them to the shared log file in DATA, and
 * composes the night run's findings, its short outcome and its failure texts. RunLogInput::from
 * gathers the settings, runLogBlock turns them into CR LF lines framed by asterisk rules, and
 * appendRunLog adds a block in the encoding the log already uses. The night run texts read one
 * NightRunFindings and choose their lines from which of its lists and fields are non-empty.
 */
#include "batch/runlog.h"

#include "batch/composition.h"

#include "core/appenvironment.h"
#include "core/fileio.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace tess {

namespace {

const QLatin1String kCrLf("\r\n");

QString trueFalse(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// Copies only the settings, the user script and the queue; the locale, moment, user, computer,
// title and version fields are not set here.
RunLogInput RunLogInput::from(const MainSettings &s, const QString &userScript, const QStringList &queue)
{
    RunLogInput in;
    in.osPlatform = s.OS_Platform;
    in.os = s.OS;
    in.R14Compatible = s.R14Compatible;
    in.LT = s.LT;
    in.autoCadExe = s.AutoCADEXE;
    in.switches = s.Switches;
    // Only the exact value 1 counts as the normal output path; any other value is logged as the
    // alternate path selected.
    in.normalOutputSelected = s.OutputToDefaultPath == 1;
    in.normalOutput = s.SCROutputPathNorm;
    in.alternateOutput = s.SCROutputPathAlt;
    in.textEditor = s.TextEditor;
    in.preBatch = s.PreBatch;
    in.preUserScript = s.PreUserScript;
    in.userScript = userScript;
    in.postUserScript = s.PostUserScript;
    in.postBatch = s.PostBatch;
    // The checkbox settings become 0 or 1, so any non-zero value, such as -1, logs as 1.
    in.delay = s.UseDelay != 0 ? 1 : 0;
    in.testRun = s.TestRun != 0 ? 1 : 0;
    in.saveAs = s.SAVEAS != 0 ? 1 : 0;
    in.outFormat = s.SaveAsType;
    in.prefix = s.NamePrefix;
    in.suffix = s.NameSuffix;
    in.queue = queue;
    return in;
}

QString runLogBlock(const RunLogInput &in)
{
    // The block opens and closes with a rule of 91 asterisks, and every line, the values' own line
    // breaks included, goes through withCrLfLineEnds and ends with CR LF.
    const QString rule(91, QLatin1Char('*'));
    QString out;
    auto line = [&out](const QString &text) {
        out += withCrLfLineEnds(text);
        out += kCrLf;
    };
    line(rule);
    line(QStringLiteral("DATE: ") + in.locale.toString(in.moment.date(), QLocale::ShortFormat));
    line(QStringLiteral("TIME: ") + in.moment.time().toString(QStringLiteral("HH:mm:ss")));
    line(QStringLiteral("USER: ") + in.user);
    line(QStringLiteral("PC: ") + in.computer);
    line(QStringLiteral("Operating Platform: ") + in.osPlatform);
    line(QStringLiteral("Operating System: ") + in.os);
    line(QStringLiteral("Tessaline Title: ") + in.appTitle);
    line(QStringLiteral("Tessaline Version: ") + in.version);
    line(QStringLiteral("AutoCAD R14 Compatibility : ") + QString::number(in.R14Compatible));
    line(QStringLiteral("AutoCAD LT Compatibility: ") + QString::number(in.LT));
    line(QStringLiteral("AutoCAD Executable: ") + in.autoCadExe);
    line(QStringLiteral("AutoCAD Switches: ") + in.switches);
    // The two "Selected" lines are always opposite: one is True and the other False.
    line(QStringLiteral("Standard Output Path Selected: ") + trueFalse(in.normalOutputSelected));
    line(QStringLiteral("Tessaline Batch Output Path: ") + in.normalOutput);
    line(QStringLiteral("Standard Alternate Output Path Selected: ") + trueFalse(!in.normalOutputSelected));
    line(QStringLiteral("Tessaline Altername Output Path: ") + in.alternateOutput);
    line(QStringLiteral("Text Editor: ") + in.textEditor);
    line(QStringLiteral("PRE Batch: ") + in.preBatch);
    line(QStringLiteral("PRE UserScript: ") + in.preUserScript);
    line(QStringLiteral("User Script: ") + in.userScript);
    line(QStringLiteral("POST User Script: ") + in.postUserScript);
    line(QStringLiteral("POST Batch: ") + in.postBatch);
    line(QStringLiteral("Delay Checkbox: ") + QString::number(in.delay));
    line(QStringLiteral("TestRun Checkbox: ") + QString::number(in.testRun));
    line(QStringLiteral("SaveAS Checkbox: ") + QString::number(in.saveAs));
    line(QStringLiteral("SaveAS Output Format: ") + in.outFormat);
    line(QStringLiteral("SaveAS Output Prefix: ") + in.prefix);
    line(QStringLiteral("SaveAS Output Suffix: ") + in.suffix);
    // Each queued path gets its own unlabelled line, in queue order, between the last setting and
    // the closing rule.
    for (const QString &path : in.queue)
        line(path);
    line(rule);
    return out;
}

// The file name is appended directly, so the path relies on dataFolder() ending in a separator.
QString runLogPath() { return AppEnvironment::dataFolder() + QStringLiteral("tessaline.log"); }

namespace {

// The encoding of the log as its first bytes tell: UTF-8 or UTF-16 after their mark, else (also for
// a missing or empty log) the system's code page. empty tells a log that holds no byte yet.
TextEncoding runLogEncoding(const QString &path, bool &empty)
{
    // empty starts true, so a log that cannot be opened as a regular file, or is missing, counts
    // as empty and as the system code page.
    empty = true;
    QFile file(path);
    if (!openRegularFile(file, QIODevice::ReadOnly).ok())
        return TextEncoding::System;
    // Three bytes are enough to tell the UTF-8 mark, the longest of the three; the UTF-16 marks
    // need only two.
    const QByteArray start = file.read(3);
    empty = start.isEmpty();
    if (start.startsWith(utf8ByteOrderMark()))
        return TextEncoding::Utf8Bom;
    if (start.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16Le;
    if (start.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16Be;
    return TextEncoding::System;
}

} // namespace

FileResult appendRunLog(const QString &block, const QString &path)
{
    // Only a regular file is appended to, never waiting on a pipe; a block that could not be appended
    // whole, or did not reach the disk, is taken back: the log keeps only whole blocks.
    bool empty = true;
    const TextEncoding encoding = runLogEncoding(path, empty);
    if (encoding != TextEncoding::System) {
        // A log with a mark takes the block in its encoding, without the mark.
        QStringEncoder encoder(encoding == TextEncoding::Utf8Bom   ? QStringConverter::Utf8
                               : encoding == TextEncoding::Utf16Le ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE);
        return appendToFile(path, encoder.encode(block));
    }
    TextEncoding written = encoding;
    const QByteArray bytes = encodeText(block, encoding, &written);
    // An empty log has no earlier block whose encoding must be kept, so it takes encodeText's
    // bytes even when encodeText could not use the code page.
    if (written == encoding || empty)
        return appendToFile(path, bytes);
    // The code page cannot hold the block: the block alone goes in UTF-8 (no character written as
    // "?"). The log itself is never rewritten: other users append to it at the same time, and a
    // rewrite would lose a block appended between its read and its replace.
    return appendToFile(path, encodeText(block, TextEncoding::Utf8));
}

QString nightRunFindingsText(const NightRunFindings &f)
{
    QString out;
    auto line = [&out](const QString &text) {
        out += withCrLfLineEnds(text);
        out += kCrLf;
    };
    // A folder list writes its heading and its entries, each indented four spaces, only when it
    // holds at least one folder.
    auto folders = [&line](const QString &heading, const QStringList &list) {
        if (list.isEmpty())
            return;
        line(heading);
        for (const QString &folder : list)
            line(QStringLiteral("    ") + folder);
    };
    // The first line names the run's moment to the second and the batch script, ending in a colon.
    line(QStringLiteral("NIGHT RUN ") + f.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
         QStringLiteral(", batch script ") + f.script + QStringLiteral(":"));
    for (const QString &problem : f.problems)
        line(problem);
    if (!f.readBackFailure.isEmpty())
        line(f.readBackFailure);
    folders(QStringLiteral("Folders named in the batch script that did not exist, created:"), f.createdFolders);
    folders(QStringLiteral("Folders named in the batch script that did not exist and could not be created:"),
            f.failedFolders);
    if (!f.leftOut.isEmpty()) {
        line(QStringLiteral("Drawings left out of the batch script (the queue is unchanged):"));
        for (const LeftOutDrawing &d : f.leftOut)
            line(QStringLiteral("    ") + d.path + QStringLiteral(" - ") + d.reason);
    }
    if (!f.leftoverProjectTags.isEmpty())
        line(f.leftoverProjectTags);
    // SAVEAS conflicts mean the script was not written, so this line says that before listing each
    // conflict indented.
    if (!f.saveAsConflicts.isEmpty()) {
        line(QStringLiteral("The batch script was not written. ") + saveAsConflictsHeading());
        for (const QString &conflict : f.saveAsConflicts)
            line(QStringLiteral("    ") + conflict);
    }
    // The last line always tells whether AutoCAD was started, with its command line when it was.
    line(f.autoCadStarted ? QStringLiteral("AutoCAD was started: ") + f.autoCadCommandLine
                          : QStringLiteral("AutoCAD was not started."));
    return out;
}

QString nightRunOutcomeText(const NightRunFindings &f)
{
    // When AutoCAD did not start, the stopping cause comes first, then the SAVEAS conflicts, then
    // a plain pointer to the log.
    if (!f.autoCadStarted) {
        if (!f.stoppedBy.isEmpty())
            return f.stoppedBy + QStringLiteral(": see the run log.");
        if (!f.saveAsConflicts.isEmpty())
            return QStringLiteral("SAVEAS targets written more than once: see the run log.");
        return QStringLiteral("See the run log.");
    }
    // Left-out drawings outrank the other findings: two of them give "2 drawing(s) left out of the
    // batch script: see the run log."; an empty result means nothing to report.
    if (!f.leftOut.isEmpty())
        return QStringLiteral("%1 drawing(s) left out of the batch script: see the run log.").arg(f.leftOut.size());
    if (f.any())
        return QStringLiteral("See the run log for what the run found.");
    return QString();
}

QString nightRunLogFailureStatus(const NightRunFindings &f, const FileResult &r)
{
    // A failure without a reason is named by its number, such as "error 53".
    QString reason = r.reason.isEmpty() ? QStringLiteral("error %1").arg(r.error) : r.reason;
    // When the failure carries no path, the default run log path is named instead.
    return QStringLiteral("Night run ") + f.moment.toString(QStringLiteral("HH:mm:ss")) +
           (f.autoCadStarted ? QStringLiteral(": AutoCAD started") : QStringLiteral(": NOT started")) +
           QStringLiteral(", and the run log ") + (r.path.isEmpty() ? runLogPath() : r.path) +
           QStringLiteral(" could not be written (") + reason + QStringLiteral(")");
}

QString runLogFailureMessage(const FileResult &r)
{
    return fileFailureMessage(QStringLiteral("The run log could not be written (the batch script was written)"), r);
}

// One header line with the moment and cause, then the failures with CR LF line ends, then a
// closing CR LF.
QString unsavedAtEndText(const QDateTime &moment, const QString &cause, const QString &failures)
{
    return QStringLiteral("ENDED WITHOUT ASKING ") + moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" on ") + cause + QStringLiteral(", not saved:") + kCrLf + withCrLfLineEnds(failures) + kCrLf;
}

} // namespace tess
