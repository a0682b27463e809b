/*
 * Reads a written batch script back to find the folders it names that do not exist and the first
 * line that still holds a project tag. It then offers to create those folders and reports any
 * leftover tags. folderPathsInLine takes paths that begin at the start of a line, after a blank or
 * after a quote, with rootAt recognising drive, UNC or POSIX roots, and keeps only each path's
 * folder part. readBackBatchScript reads the file in 1 MiB blocks, splits it at LF, drops a CR
 * before the LF, and checks each folder on disk once. Reading stops early once neither search has
 * anything left to find.
 */
#include "batch/scriptreadback.h"

#include "core/fileio.h"
#include "core/filequeries.h"
#include "core/listutils.h"
#include "core/pathtext.h"
#include "core/prompts.h"
#include "core/textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace tess {

namespace {

const QLatin1String kCrLf("\r\n");

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
// A character that can stand in a folder or file name.
bool isNameChar(QChar c)
{
    // Excludes separators, blanks, quotes, colons and control characters, so a name ends at any of
    // them.
    return !isSeparator(c) && !isBlank(c) && c != QLatin1Char('"') && c != QLatin1Char(':') && c.unicode() >= 0x20;
}
bool hasNoPathCharacters(QStringView path)
{
    for (const QChar c : path)
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|') || c.unicode() < 0x20)
            return false;
    return true;
}

// Length of the root a path of the given forms starts with at `at`; 0 when none starts there.
qsizetype rootAt(QStringView line, qsizetype at, ScriptPathForms forms)
{
    const qsizetype n = line.size();
    if (forms == ScriptPathForms::Posix)
        return line.at(at) == QLatin1Char('/') && at + 1 < n && isNameChar(line.at(at + 1)) ? 1 : 0;
    // Drive: a letter, ":" and a separator.
    if (at + 2 < n && isAsciiLetter(line.at(at)) && line.at(at + 1) == QLatin1Char(':') && isSeparator(line.at(at + 2)))
        return 3;
    // UNC: two separators, a server, a separator, a share, a separator.
    if (at + 1 < n && isSeparator(line.at(at)) && isSeparator(line.at(at + 1))) {
        // For "\\srv\share\a" the root is "\\srv\share\", 12 characters; an empty server or share,
        // or one not followed by a separator, gives 0.
        qsizetype i = at + 2;
        const qsizetype server = i;
        while (i < n && isNameChar(line.at(i)))
            ++i;
        if (i == server || i >= n || !isSeparator(line.at(i)))
            return 0;
        const qsizetype share = ++i;
        while (i < n && isNameChar(line.at(i)))
            ++i;
        if (i == share || i >= n || !isSeparator(line.at(i)))
            return 0;
        return i + 1 - at;
    }
    return 0;
}

QString missingFoldersQuestion(const QStringList &missing)
{
    // Names only the first missing folder, while the answer covers all of them.
    return QStringLiteral("There ONE OR MORE directories referenced in your output script, that do not exist.") +
           kCrLf + QStringLiteral("(This is the FIRST one found)") + kCrLf + missing.first() + kCrLf +
           QStringLiteral("Would you like to create them ALL?");
}

} // namespace

ScriptPathForms nativeScriptPathForms()
{
#ifdef Q_OS_WIN
    return ScriptPathForms::Windows;
#else
    return ScriptPathForms::Posix;
#endif
}

QStringList folderPathsInLine(QStringView line, ScriptPathForms forms)
{
    QStringList folders;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        // A path may start at the line's start, right after a quote, or after a blank; a root
        // found anywhere else inside a word is ignored.
        const bool quoted = i > 0 && line.at(i - 1) == QLatin1Char('"');
        const bool starts = i == 0 || quoted || isBlank(line.at(i - 1));
        const qsizetype root = starts ? rootAt(line, i, forms) : 0;
        if (root == 0) {
            ++i;
            continue;
        }
        qsizetype end = i + root;
        if (quoted) {
            // A quoted path runs to its closing quote, so it may hold blanks.
            while (end < n && line.at(end) != QLatin1Char('"'))
                ++end;
            if (end == n) // no closing quote: the path cannot be told from what follows it
                break;
        } else {
            // An unquoted path ends at the first blank or quote.
            while (end < n && !isBlank(line.at(end)) && line.at(end) != QLatin1Char('"'))
                ++end;
        }
        const QStringView path = line.sliced(i, end - i);
        if (hasNoPathCharacters(path)) {
            // Keeps everything up to the last separator past the root: "C:\OUT\a.dwg" gives
            // "C:\OUT\". With no separator past the root, the root alone is kept ("/a" gives "/",
            // and "\\srv\share\a" gives "\\srv\share\").
            qsizetype last = path.size() - 1;
            while (last >= root && !isSeparator(path.at(last)))
                --last;
            folders.append(path.first(qMax(last, root - 1) + 1).toString());
        }
        // Skips the closing quote or blank that ended the path.
        i = end + 1;
    }
    return folders;
}

ScriptReadBack readBackBatchScript(const QString &path, bool folders, bool projectTags,
                                   QStringConverter::Encoding encoding, ScriptPathForms forms, ScanProgress *progress)
{
    ScriptReadBack result;
    result.error.path = path;
    if (!folders && !projectTags)
        return result;
    QFile f(path);
    if (const FileResult opened = openRegularFile(f, QIODevice::ReadOnly); !opened.ok()) {
        result.error = opened;
        return result;
    }
    ScanPacer pacer(progress);
    QStringDecoder decoder(encoding);
    // known asks the file system about each folder once; listed keeps missingFolders free of
    // duplicates, in the order the folders first appear.
    QHash<QString, bool> known; // folder -> exists
    QSet<QString> listed;
    qint64 number = 0;
    bool lookForTags = projectTags;
    // Only lines holding the first character of a path form can name a folder.
    const QChar pathMark = forms == ScriptPathForms::Posix ? QLatin1Char('/') : QLatin1Char(':');

    auto scanLine = [&](QStringView line) {
        // Counts from 1, so the number matches the line's place in the file.
        ++number;
        if (lookForTags && line.contains(QLatin1Char('$'))) {
            const qsizetype at = line.indexOf(QLatin1String("$PROJECTTAG"), 0, Qt::CaseInsensitive);
            // Needs a further "$" after the tag's start; only the first such line is recorded, and
            // the tag search then stops.
            if (at >= 0 && line.indexOf(QLatin1Char('$'), at + 1) > at) {
                result.projectTagLine = number;
                lookForTags = false;
            }
        }
        if (folders &&
            (line.contains(pathMark) || (forms == ScriptPathForms::Windows && (line.contains(QLatin1String("\\\\")) ||
                                                                               line.contains(QLatin1String("//")))))) {
            for (const QString &folder : folderPathsInLine(line, forms)) {
                auto it = known.constFind(folder);
                if (it == known.constEnd())
                    it = known.insert(folder, QFileInfo(folder).isDir());
                if (!*it && !listed.contains(folder)) {
                    listed.insert(folder);
                    result.missingFolders.append(folder);
                }
            }
        }
    };

    // Read in large blocks; a line may run over from one block into the next.
    QByteArray block;
    // True while there is still something to look for; once folders are not searched and the tag
    // line is found, reading stops.
    const auto scanned = [&] { return folders || lookForTags; };
    if (encoding == QStringConverter::System) {
        // Each line alone through the checked decoding step of the system's code page (the system's
        // own decoder drops bytes it cannot read without a word, and would name a folder that the
        // script never named): every code page keeps CR and LF bytes out of its characters. A line
        // that is not text in it is named in the error, and the scan goes on without it.
        QByteArray pending;
        const auto scanBytes = [&](QByteArrayView bytes) {
            if (bytes.endsWith('\r'))
                bytes.chop(1);
            bool ok = true;
            const QString line = decodeAs(bytes, TextEncoding::System, &ok);
            if (ok) {
                scanLine(line);
                return;
            }
            // A line that cannot be decoded still counts toward the line numbers, so later numbers
            // stay right. Only the first such line is named in the error, and the folders found on
            // other lines are kept.
            ++number;
            if (result.error.ok()) {
                result.error.error = kPathFileAccessError;
                result.error.reason = QStringLiteral("Line %1 is not text in the system's code page").arg(number);
            }
        };
        while (!f.atEnd() && scanned()) {
            block = f.read(1 << 20);
            if (block.isEmpty())
                break;
            // pending carries the unfinished last line of a block into the next one.
            pending += block;
            qsizetype start = 0;
            for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
                scanBytes(QByteArrayView(pending).sliced(start, end - start));
            pending.remove(0, start);
            if (pacer.due())
                pacer.pump();
        }
        // A final line without an LF is scanned too.
        if (!pending.isEmpty() && scanned())
            scanBytes(pending);
    } else {
        QStringDecoder decoder(encoding);
        QString pending;
        while (!f.atEnd() && scanned()) {
            block = f.read(1 << 20);
            if (block.isEmpty())
                break;
            // The decoder keeps its state between calls, so a character whose bytes are split
            // across two blocks decodes whole.
            pending += decoder.decode(block);
            qsizetype start = 0;
            for (qsizetype end; (end = pending.indexOf(QLatin1Char('\n'), start)) >= 0; start = end + 1) {
                QStringView line = QStringView(pending).sliced(start, end - start);
                if (line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                scanLine(line);
            }
            pending.remove(0, start);
            if (pacer.due())
                pacer.pump();
        }
        if (!pending.isEmpty() && scanned())
            scanLine(pending);
    }
    // A read error replaces any earlier undecodable-line reason.
    if (f.error() != QFileDevice::NoError) {
        result.error.error = kPathFileAccessError;
        result.error.reason = f.errorString();
    }
    return result;
}

QStringList createMissingFolders(const QStringList &missing)
{
    QStringList failed;
    for (const QString &folder : missing) {
        if (QFileInfo(folder).isDir())
            continue; // made with a folder before it
        // The trailing separator is removed before the folder is made; the folders that could not
        // be made are returned in list order.
        if (!MakeFolderPath(withoutTrailingSeparator(folder)))
            failed << folder;
    }
    return failed;
}

void offerToCreateMissingFolders(const QStringList &missing)
{
    // An empty list asks nothing.
    if (missing.isEmpty())
        return;
    // Any answer but Yes leaves all the folders unmade.
    if (msgBox(missingFoldersQuestion(missing), vbYesNo | vbExclamation, QStringLiteral("Tessaline Directory Scan")) !=
        vbYes)
        return;
    const QStringList failed = createMissingFolders(missing);
    if (failed.isEmpty())
        return;
    // One box per folder, the folder named under the text.
    const QString text = QStringLiteral("Directory could not be created.") + kCrLf +
                         QStringLiteral("(Possibly due to bad characters)...") + kCrLf + kCrLf +
                         QStringLiteral("Please do not use reserved characters such as") + kCrLf +
                         QStringLiteral("/ : * ? \" < > |") + kCrLf + kCrLf;
    QStringList messages;
    // Each failed folder gets its own message, shown one after another.
    for (const QString &folder : failed)
        messages << text + folder;
    showMessagesOneByOne(messages, QStringLiteral("Error"), vbCritical);
}

QString leftoverProjectTagsText(qint64 line)
{
    // line is the number readBackBatchScript recorded, counted from 1.
    return QStringLiteral("The output script contains Project Tags that were not substituted.") + kCrLf +
           QStringLiteral("The first occurence is on line ") + QString::number(line) +
           QStringLiteral(" of the output file");
}

void reportLeftoverProjectTags(qint64 line)
{
    msgBox(leftoverProjectTagsText(line), vbOKOnly | vbCritical, QStringLiteral("Warning"));
}

} // namespace tess
