/*
 * Loads project tag files from the data folder and fills their values into $PROJECTTAGn$ tags for
 * drawings whose path matches a project's pattern. The index file names one project file per line;
 * each project file holds a pattern line, then up to ValueCount values, and loading stops at the
 * first missing or unreadable file. Each pattern is wrapped in * and compiled once, alongside
 * m_projects, and a malformed pattern never matches. matchingProjectsOfAll answers many paths at
 * once, sharing equal answers and settling whole folders where it can. applyProjects then applies
 * the matched projects in order.
 */
#include "batch/projecttags.h"

#include "batch/tagsubstitution.h"
#include "core/appenvironment.h"
#include "core/boundedread.h"
#include "core/fileio.h"
#include "core/like.h"
#include "core/messages.h"
#include "core/pathtext.h"
#include "core/textfiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace tess {

namespace {

// Looked up in the data folder in any letter case, through FolderNames.
const QString kIndexName = QStringLiteral("PTAGMAN.DAT");

QString errorText(int number, const QString &description,
                  const QString &procedure = QStringLiteral("SubstituteProjectTAGS"))
{
    return unexpectedErrorText(number, description, procedure, QStringLiteral("Form frmMain"));
}

// File names of a folder, looked up exactly first, then ignoring case.
class FolderNames
{
public:
    explicit FolderNames(const QString &folder)
    {
        // Hidden and system entries are included, so such a file still counts as present. When two
        // names differ only in case, the first one listed wins the case-free lookup.
        const QStringList names =
            QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &n : names) {
            m_exact.insert(n);
            const QString key = n.toCaseFolded();
            if (!m_folded.contains(key))
                m_folded.insert(key, n);
        }
    }
    // The name as it is on disk, or an empty text.
    QString find(const QString &name) const
    {
        if (m_exact.contains(name))
            return name;
        return m_folded.value(name.toCaseFolded());
    }

private:
    QSet<QString> m_exact;
    QHash<QString, QString> m_folded;
};

enum class ReadStatus { Ok, Missing, Unreadable };

// A file read in the system's code page follows the program's reading rule, which refuses bytes
// that are not text (core/textfiles.h).
ReadStatus statusOf(const FileResult &r, const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    // With an encoding other than System, a successful read is always Ok; only the system code
    // page applies the text-byte check.
    if (r.ok())
        return encoding != QStringConverter::System || decodeTextBytes(bytes).ok ? ReadStatus::Ok
                                                                                 : ReadStatus::Unreadable;
    // Only file-not-found and path-not-found count as missing; any other error makes the file
    // unreadable.
    return r.error == kFileNotFound || r.error == kPathNotFound ? ReadStatus::Missing : ReadStatus::Unreadable;
}

// The box of a file that is there but cannot be read: the error, the file and why.
QString unreadableText(const FileResult &r)
{
    return errorText(kPathFileAccessError, pathFileAccessErrorText()) + QStringLiteral("\r\n") +
           QDir::toNativeSeparators(r.path) + QStringLiteral("\r\n") + r.reason;
}

} // namespace

bool ProjectPathMatches(const QString &filename, const QString &pattern)
{
    return Like(filename, QLatin1Char('*') + pattern + QLatin1Char('*'));
}

QString decodeText(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // System text follows the program's reading rule, while other encodings only drop a leading
    // byte order mark.
    if (encoding == QStringConverter::System)
        return decodeTextBytes(bytes).text;
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

ProjectTagFile ProjectTagFile::parse(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    ProjectTagFile p;
    QStringList lines = splitTextLines(decodeText(bytes, encoding));
    // An empty file gives an empty pattern and no values. Lines past ValueCount values are
    // dropped.
    if (!lines.isEmpty())
        p.pattern = lines.takeFirst();
    if (lines.size() > ValueCount)
        lines.resize(ValueCount);
    p.values = lines;
    return p;
}

namespace {
// The index names one project file a line: thousands of them come nowhere near this.
constexpr SizeBound kIndexBound{16 * 1024 * 1024, "a project index"};
} // namespace

FileResult readProjectFileBytes(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    QFile f(path);
    FileResult r = openRegularFile(f, QIODevice::ReadOnly);
    if (!r.ok())
        return r;
    const auto tooLarge = [&r](qint64 size) {
        r.error = kPathFileAccessError;
        r.reason = QStringLiteral("The file holds %1 bytes, more than a project file can hold (at most %2 bytes: 41 "
                                  "lines of at most %3 characters); it is not read.")
                       .arg(size)
                       .arg(kProjectFileMaxBytes)
                       .arg(kProjectLineMaxChars);
        return r;
    };
    // The size is checked before reading and again afterwards, because the file may grow in
    // between.
    if (f.size() > kProjectFileMaxBytes)
        return tooLarge(f.size());
    // A file that grows while it is read is cut off one byte past the most it may hold.
    bytes = f.read(kProjectFileMaxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        r.error = kPathFileAccessError;
        r.reason = f.errorString();
        return r;
    }
    if (bytes.size() > kProjectFileMaxBytes) {
        bytes.clear();
        // The size reported is at least one byte over the limit, even when f.size() still shows
        // the size from before the growth.
        return tooLarge(std::max<qint64>(f.size(), kProjectFileMaxBytes + 1));
    }
    return r;
}

QStringList parseProjectIndex(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringList names;
    for (const QString &line : splitTextLines(decodeText(bytes, encoding))) {
        // Blank lines are skipped, but the other lines are kept untrimmed, as the file names are
        // looked up exactly.
        if (!line.trimmed().isEmpty())
            names.append(line);
    }
    return names;
}

bool isPlainProjectFileName(const QString &name)
{
    // Refuses separators and colons, the names "." and ".." even with blanks around them, and NUL
    // characters, so an index line can only name a file in the data folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    const QString t = name.trimmed();
    return t != QLatin1String(".") && t != QLatin1String("..") && !name.contains(QChar(0));
}

QString projectIndexFileName() { return kIndexName; }

bool isValidProjectPattern(const QString &pattern)
{
    // Every '[' needs a later ']', and each range inside must not run backwards. Example: "[!b-a]"
    // has close 5 and b 2, and 'b' > 'a' makes it invalid; "[a-c]" passes, and "[abc" fails
    // because it never closes.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) != QLatin1Char('['))
            continue;
        const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0)
            return false;
        qsizetype b = i + 1;
        if (b < close && pattern.at(b) == QLatin1Char('!'))
            ++b;
        for (qsizetype k = b; k + 2 < close; ++k) {
            if (pattern.at(k + 1) == QLatin1Char('-')) {
                if (pattern.at(k) > pattern.at(k + 2))
                    return false;
                k += 2;
            }
        }
        // Scanning resumes after the class, so a '[' inside a class is not taken as another class.
        i = close;
    }
    return true;
}

ProjectTagSet ProjectTagSet::load(const QString &dataFolder, QStringConverter::Encoding encoding)
{
    ProjectTagSet set;
    const QString folder = withTrailingSeparator(dataFolder);
    const FolderNames names(folder);

    const QString indexName = names.find(kIndexName);
    QByteArray bytes;
    const FileResult index = indexName.isEmpty() ? FileResult{kFileNotFound, folder + kIndexName, QString()}
                                                 : readWholeFile(folder + indexName, bytes, kIndexBound);
    const ReadStatus indexStatus = statusOf(index, bytes, encoding);
    // A missing index gives an empty set marked as ended at a missing file.
    if (indexStatus == ReadStatus::Missing) {
        set.m_endedAtMissingFile = true; // no index: no active project
        return set;
    }
    if (indexStatus == ReadStatus::Unreadable) {
        set.m_loadError = unreadableText(index);
        return set;
    }

    for (const QString &line : parseProjectIndex(bytes, encoding)) {
        // A name refused by isPlainProjectFileName is treated like a missing file and stops the
        // load there.
        const QString onDisk = isPlainProjectFileName(line) ? names.find(line) : QString();
        QByteArray content;
        const FileResult read = onDisk.isEmpty() ? FileResult{kFileNotFound, folder + line, QString()}
                                                 : readProjectFileBytes(folder + onDisk, content);
        const ReadStatus status = statusOf(read, content, encoding);
        if (status == ReadStatus::Missing) {
            set.m_stoppedAt = line;
            set.m_endedAtMissingFile = true;
            break;
        }
        // Projects read before the unreadable file are kept, along with the error text.
        if (status == ReadStatus::Unreadable) {
            set.m_loadError = unreadableText(read);
            break;
        }
        ProjectTagFile p = ProjectTagFile::parse(content, encoding);
        p.fileName = line;
        set.m_projects.append(p);
    }
    set.compilePatterns();
    return set;
}

ProjectTagSet::ProjectTagSet(QList<ProjectTagFile> projects) : m_projects(std::move(projects)) { compilePatterns(); }

// m_patterns and m_validPatterns are indexed like m_projects, so this must run again whenever
// m_projects changes.
void ProjectTagSet::compilePatterns()
{
    m_patterns.clear();
    m_patterns.reserve(size_t(m_projects.size()));
    m_validPatterns.clear();
    for (const ProjectTagFile &p : m_projects) {
        m_patterns.emplace_back(QLatin1Char('*') + p.pattern + QLatin1Char('*'));
        m_validPatterns.push_back(isValidProjectPattern(p.pattern));
    }
}

ProjectTagSet ProjectTagSet::loadFromDataFolder() { return load(AppEnvironment::dataFolder()); }

QList<int> ProjectTagSet::matchingProjects(const QString &filename) const
{
    QList<int> matches;
    for (int i = 0; i < m_projects.size(); ++i) {
        // Indexes are returned in ascending order, so applyProjects gives earlier projects
        // priority.
        if (m_validPatterns[size_t(i)] && m_patterns[size_t(i)].matches(filename))
            matches.append(i);
    }
    return matches;
}

void ProjectTagSet::matchingProjectsOfAll(const QStringList &paths, std::vector<int> &listOf,
                                          QList<QList<int>> &lists) const
{
    // listOf[i] is an index into lists, and equal answers share one entry. Which entry holds the
    // empty answer depends on the order in which answers are first met.
    listOf.assign(size_t(paths.size()), 0);
    lists.clear();
    const qsizetype projectCount = m_projects.size();
    QHash<QList<int>, int> ids;
    auto idOf = [&](const QList<int> &given) {
        // An emptied list keeps its storage; the empty answers are all kept as the one without any.
        const QList<int> found = given.isEmpty() ? QList<int>() : given;
        auto it = ids.constFind(found);
        if (it == ids.constEnd()) {
            it = ids.insert(found, int(lists.size()));
            lists.append(found);
        }
        return *it;
    };
    // Per folder: each project's progress through it, and the answer when no project depends on the
    // rest of the path (-1 otherwise).
    struct Folder {
        std::vector<LikePattern::Progress> progress;
        int list = -1;
    };
    // The views point into paths, which stays alive and unchanged for the whole call.
    QHash<QStringView, Folder> folders;
    const QString separators = QStringLiteral("\\/");
    QStringView lastFolder;
    const Folder *folder = nullptr;
    QList<int> found;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString &path = paths.at(i);
        // Includes the last separator; a path without one has an empty folder part.
        const QStringView folderPart = QStringView(path).left(lastSeparatorIndex(path) + 1);
        // Consecutive paths in the same folder reuse the entry without a hash lookup.
        if (!folder || folderPart != lastFolder) {
            auto it = folders.find(folderPart);
            if (it == folders.end()) {
                Folder f;
                bool settled = true;
                found.clear();
                for (qsizetype j = 0; j < projectCount; ++j) {
                    LikePattern::Progress p;
                    if (!m_validPatterns[size_t(j)]) {
                        p.never = true;
                    } else if (m_patterns[size_t(j)].isContainsTest()) {
                        p = m_patterns[size_t(j)].progressIn(folderPart, separators);
                    } else {
                        // Only a pattern that cannot be resumed: a fresh test for every path.
                        p.found = p.never = false;
                        p.segment = -1;
                    }
                    settled = settled && (p.found || p.never);
                    if (p.found)
                        found.append(int(j));
                    f.progress.push_back(p);
                }
                if (settled)
                    f.list = idOf(found);
                it = folders.insert(folderPart, std::move(f));
            }
            folder = &*it;
            lastFolder = folderPart;
        }
        if (folder->list >= 0) {
            listOf[size_t(i)] = folder->list;
            continue;
        }
        found.clear();
        for (qsizetype j = 0; j < projectCount; ++j) {
            const LikePattern::Progress &p = folder->progress[size_t(j)];
            // A negative segment means a full test of the path; otherwise matching resumes where
            // the folder part ended.
            const bool match = p.segment < 0 ? m_patterns[size_t(j)].matches(path)
                                             : m_patterns[size_t(j)].matchesFrom(p, path, folderPart.size());
            if (match)
                found.append(int(j));
        }
        listOf[size_t(i)] = idOf(found);
    }
}

QString ProjectTagSet::incompleteMatchMessage(const QList<int> &matches) const
{
    // Reports only the first matched project that is not complete, naming its file after error 62.
    for (const int i : matches) {
        const ProjectTagFile &p = m_projects.at(i);
        if (!p.complete())
            return errorText(62, QStringLiteral("Input past end of file")) + QStringLiteral("\r\n") + p.fileName;
    }
    return QString();
}

bool ProjectTagSet::mayHoldProjectTags(const QString &text)
{
    // A quick test for the substring before any project lookup is done.
    return text.contains(QLatin1String("$PROJECTTAG"), Qt::CaseInsensitive);
}

namespace {

// Which of $PROJECTTAG1$ … $PROJECTTAG40$ the text holds (bit n), in any case.
quint64 projectTagsIn(const QString &text)
{
    static const QLatin1String head("$PROJECTTAG");
    quint64 found = 0;
    qsizetype at = 0;
    while ((at = text.indexOf(head, at, Qt::CaseInsensitive)) >= 0) {
        qsizetype i = at + head.size();
        int n = 0;
        int digits = 0;
        // At most three digits are read, so "$PROJECTTAG1234$" finds no tag. A leading zero with
        // more than one digit is refused, as in "$PROJECTTAG07$".
        while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9') && digits < 3) {
            n = n * 10 + text.at(i).unicode() - '0';
            ++i;
            ++digits;
        }
        if (digits > 0 && i < text.size() && text.at(i) == QLatin1Char('$') && n <= ProjectTagFile::ValueCount &&
            !(digits > 1 && text.at(at + head.size()) == QLatin1Char('0')))
            found |= quint64(1) << n;
        // Advances one character at a time, so overlapping occurrences are still examined.
        at += 1;
    }
    return found;
}

} // namespace

QString ProjectTagSet::applyProjects(const QString &text, const QList<int> &matches) const
{
    // With maxChars 0 there is no limit, so a value is always returned.
    return *applyProjects(text, matches, 0);
}

std::optional<QString> ProjectTagSet::applyProjects(const QString &text, const QList<int> &matches,
                                                    qsizetype maxChars) const
{
    if (maxChars > 0 && text.size() > maxChars)
        return std::nullopt;
    QString out = text;
    // Each value replaces its tag on the result of the value before; a replacement is only needed for a tag
    // the text holds at that moment, so the tags are looked up again after every change.
    quint64 present = projectTagsIn(out);
    // A tag that an earlier project has filled no longer appears, so the first matching project
    // with a value for it wins.
    for (const int i : matches) {
        if (present == 0)
            break; // no project value can change a text without project tags
        const ProjectTagFile &p = m_projects.at(i);
        for (int n = 1; n <= ProjectTagFile::ValueCount; ++n) {
            // A project with fewer than n values ends the whole substitution: the text is returned
            // as it stands, and later matches are not applied.
            if (n > p.values.size())
                return out;
            if (!(present & (quint64(1) << n)))
                continue;
            const QString tag = QStringLiteral("$PROJECTTAG%1$").arg(n);
            const QString &value = p.values.at(n - 1);
            if (maxChars > 0 && value.size() > tag.size()) {
                // The size after the replacement, counted before it is made.
                qsizetype matchCount = 0;
                for (qsizetype at = out.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
                     at = out.indexOf(tag, at + tag.size(), Qt::CaseInsensitive))
                    ++matchCount;
                // Example: 100 characters, two matches of the 13-character $PROJECTTAG3$, and a
                // 20-character value give 100 + 2 × 7 = 114, which is nullopt for maxChars 110.
                if (out.size() + matchCount * (value.size() - tag.size()) > maxChars)
                    return std::nullopt;
            }
            out.replace(tag, value, Qt::CaseInsensitive);
            // A value may itself hold tags, so the set is scanned again after each replacement.
            present = projectTagsIn(out);
        }
    }
    return out;
}

QString ProjectTagSet::SubstituteProjectTAGS(const QString &textbox, const QString &filename) const
{
    if (!mayHoldProjectTags(textbox))
        return textbox;
    return applyProjects(textbox, matchingProjects(filename));
}

QString ProjectTagSet::SpSubstituteProjectTAGS(const TagContext &tags, const QString &textbox, qint64 CNT,
                                               const QString &filename) const
{
    const QString projected = SubstituteProjectTAGS(textbox, filename);
    // After a load that ended at a missing file, including a missing index, the general tags are
    // left unsubstituted.
    if (m_endedAtMissingFile)
        return projected;
    return tags.SubstituteTAGS(projected, CNT, filename, 0);
}

} // namespace tess
