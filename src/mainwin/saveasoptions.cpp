/*
 * Supplies the SAVEAS format choices and builds the example output name that the SAVEAS tab shows
 * for the first queued drawing.
 */
#include "mainwin/saveasoptions.h"

#include "core/messages.h"
#include "core/pathtext.h"

namespace tess {

QStringList saveAsFormatList()
{
    // The first entry is the "don't change" text, so index 0 always means keeping each drawing's
    // own format.
    return {dontChangeFormatText(), QStringLiteral("R13"),  QStringLiteral("R14"),
            QStringLiteral("2000"), QStringLiteral("2002"), QStringLiteral("2004"),
            QStringLiteral("2007"), QStringLiteral("2010"), QStringLiteral("2013")};
}

QString saveAsExampleName(const QString &firstEntry, const QString &prefix, const QString &suffix,
                          const TagSubstitution &substitute, const QString &folder)
{
    const QString title = FileTitleOf(firstEntry);
    // Without a substitution function the folder, prefix and suffix are used as typed; with one,
    // each is passed through it together with the drawing's title.
    const auto substituted = [&](const QString &text) { return substitute ? substitute(text, 1, title, 0) : text; };
    // With prefix "A_", title "X" and suffix "_B" the name part is A_X_B.DWG, joined onto the
    // substituted folder.
    return joinPath(substituted(folder), substituted(prefix) + title + substituted(suffix) + QStringLiteral(".DWG"));
}

} // namespace tess
