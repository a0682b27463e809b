/*
 * Builds the reset window: a wrapped label and three buttons wired to their handlers. Reset takes
 * the AutoCAD program path from an installed source, or from mainSettings().AutoCADEXE when none
 * is installed, and passes it to startResetScript. On a SetupIssue outcome it calls the installed
 * options opener with this window as owner. The source and the opener live in function-local
 * statics shared by all instances, set through the static setters and reported by
 * installedOptionsWays.
 */
#include "wizards/frmResetAcadSysVars.h"

#include "core/mainsettings.h"
#include "wizards/resetsysvars.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace tess {

namespace {

// A function-local static, built on first use, so the slot exists before any setter or reader
// touches it and is shared by every window.
std::function<QString()> &programPathSource()
{
    static std::function<QString()> f;
    return f;
}

std::function<void(QWidget *)> &optionsOpener()
{
    static std::function<void(QWidget *)> f;
    return f;
}

} // namespace

frmResetAcadSysVars::frmResetAcadSysVars(QWidget *parent)
    : WizardWindow(QStringLiteral("frmResetAcadSysVars"), QStringLiteral(" Reset AutoCAD System Variables"), parent)
{
    Label1 = addLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Sometimes AutoCADs system variables may not get properly reset due to various reasons.  "
                       "Pressing \"RESET\" below will run the RESET.SCR script in your Tessaline directory, by "
                       "launching AutoCAD, running the script, then shutting AutoCAD down with the corrected "
                       "settings.   You can edit/view the script by pressing the \"EDIT\" button."));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdReset = addButton(QStringLiteral("cmdReset"), QStringLiteral("&Reset"));
    cmdReset->setDefault(true);
    cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);

    // clang-format off
    const QList<Placement> table = {
        {"Label1", 240, 240, 5640, 1335},
        {"cmdReset", 960, 1800, 1215, 375},
        {"cmdEdit", 2460, 1800, 1215, 375},
        {"cmdCancel", 3960, 1800, 1215, 375},
    };
    // clang-format on
    placeAll(table, 6120, 2415);

    connect(cmdReset, &QPushButton::clicked, this, &frmResetAcadSysVars::cmdReset_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmResetAcadSysVars::cmdEdit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmResetAcadSysVars::cmdCancel_Click);
}

void frmResetAcadSysVars::cmdReset_Click()
{
    // An empty function object counts as not installed, which makes the stored setting the
    // fallback.
    const QString program = programPathSource() ? programPathSource()() : mainSettings().AutoCADEXE;
    // Without an opener, a setup issue ends here with no further step.
    if (startResetScript(program) == ResetOutcome::SetupIssue && optionsOpener())
        optionsOpener()(this);
}

void frmResetAcadSysVars::cmdEdit_Click() { editResetScript(); }

void frmResetAcadSysVars::setProgramPathSource(std::function<QString()> source)
{
    // Passing an empty function clears the slot, which sends Reset back to the stored AutoCADEXE.
    programPathSource() = std::move(source);
}

void frmResetAcadSysVars::setOptionsOpener(std::function<void(QWidget *owner)> opener)
{
    optionsOpener() = std::move(opener);
}

QString frmResetAcadSysVars::installedOptionsWays()
{
    QStringList ways;
    if (programPathSource())
        ways << QStringLiteral("source");
    if (optionsOpener())
        ways << QStringLiteral("opener");
    return ways.join(QLatin1Char(' '));
}

} // namespace tess
