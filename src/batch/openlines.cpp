/*
 * Builds the lines that open each drawing in the batch script for the chosen load method.
 * openLineForm gives them as text parts around the drawing path. compileOpenForm encodes the
 * literal text between path places once, so each drawing only needs its path encoded between them.
 * The caller passes lockedSeen back in from one drawing to the next, because load method 3 writes
 * a different line after the first locked drawing.
 */
#include "batch/openlines.h"

#include "batch/batchscriptinput.h"
#include "batch/scriptoutput.h"

namespace tess {

namespace batchwriter {

namespace {

// With answerYes false, both branches issue the same plain command.
QString lispOpen(const QString &command, bool answerYes)
{
    // (if (/= (getvar "DBMOD") 0)(command "_.OPEN" "_Y")(command "_.OPEN"))
    return QStringLiteral("(if (/= (getvar \"DBMOD\") 0)(command \"") + command +
           (answerYes ? QStringLiteral("\" \"_Y\")(command \"") : QStringLiteral("\")(command \"")) + command +
           QStringLiteral("\"))");
}

} // namespace

std::vector<OpenLine> openLineForm(const BatchScriptInput &in, bool normalForm, bool &lockedSeen)
{
    const QString quote = QStringLiteral("\"");
    // Outside the normal form, a " Y" follows the closing quote of the path.
    const QString quoteY = normalForm ? quote : QStringLiteral("\" Y");
    switch (in.LoadOpen) {
    case 1:
        if (in.LT == 0)
            return {{lispOpen(QStringLiteral("_.RECOVER"), true)}, {quote, true, quoteY}, {}};
        return {{QStringLiteral("_RECOVER \""), true, quoteY}, {}};
    case 2: return {{in.OpenOther}, {quote, true, quoteY}};
    case 3:
        if (normalForm) {
            return {{QStringLiteral(";NORMAL FILE LOAD")}, {lispOpen(QStringLiteral("_VQOPEN"), true)}, {{}, true, {}}};
        } else {
            std::vector<OpenLine> lines = {
                {lockedSeen ? QStringLiteral(";*** PREVIOUS LOCKED FILE") : QStringLiteral(";LOCKED FILE")},
                {lispOpen(QStringLiteral("_VQOPEN"), false)},
                {{}, true, {}}};
            // From the second locked drawing on, the comment changes and an extra _Y line follows
            // the open.
            if (lockedSeen)
                lines.push_back({QStringLiteral("_Y")});
            lockedSeen = true;
            return lines;
        }
    default: // 0, and any value outside the list: the plain OPEN
        if (in.LT == 0)
            return {{lispOpen(QStringLiteral("_.OPEN"), true)}, {quote, true, quoteY}};
        if (normalForm)
            return {{QStringLiteral("_OPEN \""), true, quote}};
        return {{QStringLiteral("_OPEN \""), true, quote}, {QStringLiteral("Y")}};
    }
}

std::optional<OpenForm> compileOpenForm(const BatchScriptInput &in, bool normalForm, bool lockedSeen, ScriptOutput &out)
{
    // Example: LT 1, default method, normal form gives the literals `_OPEN "` and `"` CR LF, so
    // the path goes between them.
    OpenForm form;
    form.lockedSeenAfter = lockedSeen;
    QString run;
    bool good = true;
    auto endRun = [&] {
        QByteArray b;
        // Each run is encoded on its own; a failure of clearEdges or encode makes the whole form
        // nullopt, but the remaining runs are still collected.
        good = good && clearEdges(run) && out.encode(b, run);
        form.chars += run.size();
        form.literals.push_back(b);
        run.clear();
    };
    // openLineForm updates form.lockedSeenAfter through the reference, so the form reports the
    // state after this drawing.
    for (const OpenLine &l : openLineForm(in, normalForm, form.lockedSeenAfter)) {
        run += l.before;
        if (l.path)
            endRun();
        run += l.after;
        run += kCrLf;
    }
    // The closing run also covers a form with no path, which then has exactly one literal.
    endRun();
    if (!good)
        return std::nullopt;
    return form;
}

} // namespace batchwriter

} // namespace tess
