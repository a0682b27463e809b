/*
 * Holds the table of clipboard copy items for the queue menus and builds the text one of them puts
 * on the clipboard. Each table row names a menu item and its caption, and says whether only
 * selected entries are copied, which part of each path is taken, how the parts are laid out, and
 * whether the window's controls are refreshed afterwards. queueCopyText builds the text in one
 * pass over the entries.
 */
#include "mainwin/queuecopies.h"

#include "core/pathtext.h"

namespace tess {

const QList<QueueCopyKind> &queueCopyKinds()
{
    // A function-local static is built once, on the first call, so every caller gets the same list
    // and the reference it returns stays valid.
    static const QList<QueueCopyKind> kinds{
        {"mnuCopyListtoClip", "&Paths and Filenames", false, CopyPart::FullPath, CopyLayout::JoinedLines, false},
        {"mnuCopyWithExt", "&Filenames With Extension", false, CopyPart::FileName, CopyLayout::JoinedLines, false},
        {"mnuCopyWOExtension", "Filenames &Without Extension", false, CopyPart::FileTitle, CopyLayout::JoinedLines,
         false},
        {"mnuCopyClipCSV", "Filename(s) &Comma Separated", false, CopyPart::FileTitle, CopyLayout::CommaList, true},
        {"mnuCopySelectedtoClip", "&Path(s) and Filename(s)", true, CopyPart::FullPath, CopyLayout::TerminatedLines,
         true},
        {"mnuCopySelFilewithExt", "&Filename(s) With Extension", true, CopyPart::FileName, CopyLayout::TerminatedLines,
         true},
        {"mnuCopySelFileWOExt", "Filename(s) &Without Extension", true, CopyPart::FileTitle,
         CopyLayout::TerminatedLines, true},
        {"mnuCopySelFileCSV", "Filename(s) &Comma Separated", true, CopyPart::FileTitle, CopyLayout::CommaList, true},
    };
    return kinds;
}

QString queueCopyText(const QStringList &entries, CopyPart part, CopyLayout layout)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString comma = QStringLiteral(", ");
    QString text;
    qsizetype size = 0;
    // The reserve is an estimate: each whole entry plus two characters for its CR LF or ", ". File
    // names and titles are shorter, so the estimate only ever overshoots for them.
    for (const QString &e : entries)
        size += e.size() + 2;
    text.reserve(size);
    bool first = true;
    for (const QString &e : entries) {
        // In JoinedLines and CommaList the separator goes between entries only, and
        // TerminatedLines ends every entry with CR LF instead: {"a","b"} gives "a\r\nb", "a, b" or
        // "a\r\nb\r\n".
        if (!first && layout != CopyLayout::TerminatedLines)
            text += layout == CopyLayout::CommaList ? comma : crlf;
        first = false;
        // FileNameOf and FileTitleOf without a copy of each name.
        const QStringView name = QStringView(e).sliced(lastSeparatorIndex(e) + 1);
        switch (part) {
        case CopyPart::FullPath: text += e; break;
        case CopyPart::FileName: text += name; break;
        case CopyPart::FileTitle:
            // The title drops the last four characters, taken as a dot and a three-letter
            // extension ("C:\d\plan.dwg" gives "plan"); a shorter name adds nothing, although its
            // separator is still written.
            if (e.size() > 3 && name.size() >= 4)
                text += name.chopped(4);
            break;
        }
        if (layout == CopyLayout::TerminatedLines)
            text += crlf;
    }
    return text;
}

} // namespace tess
