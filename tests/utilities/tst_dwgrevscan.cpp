// The release scan window and the drawing-version report as the program installs them: their
// menu items, the window at its places, a scan with its buttons, Stop and the close box, copying
// into the queue, and the report opened in the text editor.

#include "appwindow.h"
#include "core/endrequest.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "testsupport.h"
#include "uitest.h"
#include "utilities/dwgversionreport.h"
#include "utilities/frmDWGRevScan.h"
#include "utilities/reportqueuedwgversions.h"
#include "widgets/dirlistbox.h"
#include "widgets/frmScanStop.h"
#include "widgets/placement.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tess;

namespace {

// No padding here, unlike in the drawing-release tests: the file holds exactly the bytes given, so
// "AC1" is a three-byte file.
QString writeDrawing(const QString &path, const QByteArray &head)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(head);
    return path;
}

// Item texts in list order, as the window shows them.
QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// An action that opens a sub-menu is named by that menu's object name, any other by its own.
QStringList names(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out.append(a->menu() ? a->menu()->objectName() : a->objectName());
    return out;
}

// Opens the scan window from its menu item and runs act on it; the window is hidden afterwards
// (by "C&lose") unless act closed it.
void withScanWindow(frmMain &w, const std::function<void(frmDWGRevScan *)> &act)
{
    // The guard answers the next modal window that opens; the scan window opens modally from its
    // menu item.
    test::ModalGuard modals(20000);
    modals.answerNextModal([&](QWidget *d) {
        auto *scan = qobject_cast<frmDWGRevScan *>(d);
        QVERIFY(scan);
        act(scan);
        // Close leaves the window hidden and keeps its lists, as closeHidesAndKeepsEverything
        // shows.
        if (scan->isVisible())
            scan->cmdClose->click();
    });
    // The trigger returns once the modal window is gone, so act has already run.
    QVERIFY(test::triggerAction(w, "mnuDWGRevScan"));
    // Fails the case if the scan window never came up as a modal.
    QVERIFY(modals.allAnswered());
}

// A small tree: three drawings of R14, one of R2000 in lower case, a short one, an unknown one.
struct Tree {
    // With R14 and R2000 chosen, a, c, Sub/e and Sub/f match, b-short is a problem, and d (AC1032)
    // is in neither list.
    QTemporaryDir dir;
    QString root() const { return dir.path() + QLatin1Char('/'); }
    Tree()
    {
        writeDrawing(root() + QStringLiteral("a.dwg"), "AC1014....");
        writeDrawing(root() + QStringLiteral("b-short.dwg"), "AC1");
        writeDrawing(root() + QStringLiteral("c.DWG"), "ac1015....");
        writeDrawing(root() + QStringLiteral("d.dwg"), "AC1032....");
        writeDrawing(root() + QStringLiteral("Sub/e.dwg"), "AC1014....");
        writeDrawing(root() + QStringLiteral("Sub/f.dwg"), "AC1014....");
    }
    // As the scan lists it: the path in the system's form (the window's folder box gives it so).
    QString listed(const QString &relative) const
    {
        // Native separators first, then the listed form, so the expected text matches what the
        // window lists.
        return revScanListedPath(QDir::toNativeSeparators(root() + relative));
    }
};

} // namespace

class TestDwgRevScan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuItemsInPlaceAndFollowingTheQueue()
    {
        test::Fixture fx;
        test::AppWindow w;
        // Each item stands in its menu; where among the others is the menu tree's to say.
        QVERIFY(names(w->menu(MainMenu::Tools)).contains(QStringLiteral("mnuDWGRevScan")));
        QVERIFY(names(w->menu(MainMenu::Queue)).contains(QStringLiteral("mnuReportDWGVersion")));
        QVERIFY(names(w->menu(MainMenu::QueuePopup)).contains(QStringLiteral("mnuReportDWGVersions")));
        QCOMPARE(test::findAction(*w, "mnuDWGRevScan")->text(), QStringLiteral("&Find DWGs by AutoCAD DWG Version"));
        QCOMPARE(test::findAction(*w, "mnuReportDWGVersion")->text(),
                 QStringLiteral("R&eport DWG files AutoCAD Version"));
        QCOMPARE(test::findAction(*w, "mnuReportDWGVersions")->text(), QStringLiteral("Report DWG Versions"));

        // Both report items stay disabled while the queue is empty.
        QVERIFY(!test::findAction(*w, "mnuReportDWGVersion")->isEnabled());
        QVERIFY(!test::findAction(*w, "mnuReportDWGVersions")->isEnabled());
        w->queuePane()->setQueueEntries({QStringLiteral("/q/a.dwg")});
        // The items are checked only after RefreshQueueControls has run on the new entries.
        w->RefreshQueueControls();
        QVERIFY(test::findAction(*w, "mnuReportDWGVersion")->isEnabled());
        QVERIFY(test::findAction(*w, "mnuReportDWGVersions")->isEnabled());
    }

    void windowAtItsInitialValues()
    {
        test::Fixture fx;
        Tree tree;
        // The source path in native form becomes Dir1's starting folder.
        mainSettings().SourcePath = QDir::toNativeSeparators(tree.dir.path());
        test::AppWindow w;
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral(" Find files by DWG Version"));
            QCOMPARE(QDir(f->Dir1->path()), QDir(tree.dir.path()));
            // Positions in twips, converted by placementRect just as the window's layout is, so
            // each child's geometry must equal that rectangle exactly.
            const struct {
                const char *name;
                QRect twips;
            } places[] = {
                {"Frame3", {120, 120, 4695, 2895}},
                {"Drive1", {120, 360, 4455, 315}},
                {"Dir1", {120, 840, 4455, 1890}},
                {"frameDWGTypes", {4920, 120, 4335, 1935}},
                {"chkR12", {360, 360, 1815, 255}},
                {"chkR2000", {360, 1440, 1815, 255}},
                {"chkR2004", {2280, 360, 1935, 255}},
                {"chkR2013", {2280, 1440, 1935, 255}},
                {"cmdStartScan", {4920, 2280, 2055, 495}},
                {"cmdStop", {7200, 2280, 2055, 495}},
                {"lblStatus", {120, 3120, 9135, 615}},
                {"Frame1", {120, 3480, 9135, 6495}},
                {"List1", {240, 240, 8655, 3570}},
                {"Label2", {240, 3960, 2535, 255}},
                {"lstProblemFiles", {240, 4200, 8655, 1230}},
                {"cmdClear", {240, 5520, 855, 375}},
                {"cmdCopyToQueue", {2520, 5520, 1935, 615}},
                {"chkAppendtoQueue", {4680, 5640, 2295, 375}},
                {"cmdClose", {7800, 5520, 1095, 495}},
            };
            for (const auto &p : places) {
                auto *c = f->findChild<QWidget *>(QLatin1String(p.name));
                QVERIFY2(c, p.name);
                const Placement pl{p.name, p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()};
                QCOMPARE(c->geometry(), placementRect(pl));
            }
            QStringList captions;
            for (QCheckBox *box : f->releaseBoxes())
                captions.append(box->text());
            QCOMPARE(captions, (QStringList{"R12/LT2", "R13/LT95", "R14/LT97/LT98", "R2000(i)/2002", "R2004/05/06",
                                            "R2007/08/09", "R2010/11/12", "R2013/14/15/16"}));
            QVERIFY(f->chkR12->isChecked());
            QVERIFY(!f->chkR13->isChecked() && !f->chkR2013->isChecked());
            // Start is enabled and is the default button, so Enter starts a scan.
            QVERIFY(f->cmdStartScan->isEnabled() && f->cmdStartScan->isDefault());
            QVERIFY(!f->cmdStop->isEnabled());
            QVERIFY(!f->cmdClear->isEnabled() && !f->cmdCopyToQueue->isEnabled());
            // An empty queue: the new list can only be appended to it.
            QVERIFY(f->chkAppendtoQueue->isChecked() && !f->chkAppendtoQueue->isEnabled());
            QCOMPARE(f->lblStatus->text(), QStringLiteral("Ready"));

            // Start follows the release boxes.
            f->chkR12->setChecked(false);
            QVERIFY(!f->cmdStartScan->isEnabled());
            f->chkR14->setChecked(true);
            QVERIFY(f->cmdStartScan->isEnabled());
        });
    }

    void scanListsMatchesAndProblemsAndCopiesThemIntoTheQueue()
    {
        test::Fixture fx;
        Tree tree;
        test::AppWindow w;
        w->queuePane()->setQueueEntries({QStringLiteral("/q/old.dwg")});
        // The queue starts as a loaded list; copying into it must clear that mark, which the
        // File&Lists check below shows.
        w->queuePane()->setLoadedListMarks(QStringLiteral("OLD.LST"));
        w->RefreshQueueControls();
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            // Enabled because the queue now holds an entry.
            QVERIFY(f->chkAppendtoQueue->isEnabled());
            QVERIFY(f->Dir1->setPath(tree.dir.path()));
            f->chkR12->setChecked(false);
            f->chkR14->setChecked(true);
            f->chkR2000->setChecked(true);
            // Each expectMessage readies the prompter for one message box, which it records and
            // answers.
            fx.prompter().expectMessage();
            f->cmdStartScan->click();
            // The count is of drawings found by this scan, though nothing has reached the queue
            // yet.
            QCOMPARE(fx.prompter().last().text, QStringLiteral("4 Files Added to Queue."));
            QCOMPARE(fx.prompter().last().title, QStringLiteral("Scan Complete"));
            const QStringList found{tree.listed("a.dwg"), tree.listed("c.DWG"), tree.listed("Sub/e.dwg"),
                                    tree.listed("Sub/f.dwg")};
            QCOMPARE(entries(f->List1), found);
            QCOMPARE(entries(f->lstProblemFiles), QStringList{tree.listed("b-short.dwg")});
            QCOMPARE(f->lblStatus->text(), QStringLiteral("Ready"));
            QVERIFY(f->cmdStartScan->isEnabled() && f->cmdClose->isEnabled() && !f->cmdStop->isEnabled());
            QVERIFY(f->cmdClear->isEnabled() && f->cmdCopyToQueue->isEnabled());
            QVERIFY(f->chkR14->isEnabled());

            // A second scan without C&lear adds only what the list does not hold, and counts that.
            QVERIFY(
                QFile::copy(tree.dir.filePath(QStringLiteral("a.dwg")), tree.dir.filePath(QStringLiteral("g.dwg"))));
            fx.prompter().expectMessage();
            f->cmdStartScan->click();
            QCOMPARE(fx.prompter().last().text, QStringLiteral("1 Files Added to Queue."));
            QCOMPARE(entries(f->List1), found + QStringList{tree.listed("g.dwg")});
            // b-short is not listed twice among the problems.
            QCOMPARE(f->lstProblemFiles->count(), 1);
            QVERIFY(QFile::remove(tree.dir.filePath(QStringLiteral("g.dwg"))));
            fx.prompter().expectMessage();
            f->cmdClear->click();
            f->cmdStartScan->click();
            // With g.dwg removed and the list cleared, the scan lists the four first matches
            // again.
            QCOMPARE(entries(f->List1), found);

            // Appended after what the queue held; no sort.
            fx.prompter().expectMessage();
            f->cmdCopyToQueue->click();
            QCOMPARE(fx.prompter().last().text, QStringLiteral("4 File Names have been copied to the File Queue.\r\n"
                                                               "You may now close the DWG Version Scan Window."));
            QCOMPARE(fx.prompter().last().title, QStringLiteral("File Names Copied!"));
            // The old entry comes first, then the four matches in their found order.
            QCOMPARE(w->queuePane()->queueEntries(), QStringList{QStringLiteral("/q/old.dwg")} + found);
            QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 5"));
            // The queue is no longer the list loaded before.
            QCOMPARE(test::queueControl<QPushButton>(w, "cmdFileList")->text(), QStringLiteral("File&Lists"));
            // Replacing the queue.
            f->chkAppendtoQueue->setChecked(false);
            fx.prompter().expectMessage();
            f->cmdCopyToQueue->click();
            // The queue is exactly the matches, and List1 keeps its four after copying.
            QCOMPARE(w->queuePane()->queueEntries(), found);
            QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 4"));
            QCOMPARE(f->List1->count(), 4);
        });
        QVERIFY(fx.prompter().allUsed());
    }

    // A pipe named like a drawing is never opened (the scan would wait for ever); the message names it.
    void pipeIsNamedAndNeverOpened()
    {
        test::Fixture fx;
        Tree tree;
        // Where no named pipe can be made, the case is skipped.
        if (!test::makeFifo(tree.dir.filePath(QStringLiteral("Sub/pipe.dwg"))))
            QSKIP("no named pipes here");
        test::AppWindow w;
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            QVERIFY(f->Dir1->setPath(tree.dir.path()));
            f->chkR12->setChecked(false);
            f->chkR14->setChecked(true);
            f->chkR2000->setChecked(true);
            fx.prompter().expectMessage();
            f->cmdStartScan->click();
            // The count is still four: the pipe is named in the skipped-files text and counted
            // nowhere.
            QCOMPARE(fx.prompter().last().text, QStringLiteral("4 Files Added to Queue.") +
                                                    specialFilesSkippedText({tree.listed("Sub/pipe.dwg")}));
            QVERIFY(!entries(f->List1).contains(tree.listed("Sub/pipe.dwg")));
        });
        QVERIFY(fx.prompter().allUsed());
    }

#ifndef Q_OS_WIN
    // A drawing whose name holds a double quote cannot be queued: the queue's check names it.
    void copyRefusesWhatTheQueueRefuses()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        const QString good = writeDrawing(dir.filePath(QStringLiteral("a.dwg")), "AC1009");
        // A double quote is legal in a POSIX file name, hence the guard around this case.
        const QString quoted = writeDrawing(dir.filePath(QStringLiteral("b\"c.dwg")), "AC1009");
        test::AppWindow w;
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            QVERIFY(f->Dir1->setPath(dir.path()));
            fx.prompter().expectMessage();
            f->cmdStartScan->click();
            QCOMPARE(f->List1->count(), 2);
            // Two boxes are expected: the queue's refusal naming the quoted file, then the copy's
            // count.
            fx.prompter().expectMessage();
            fx.prompter().expectMessage();
            f->cmdCopyToQueue->click();
            // Box 0 is the scan's completion message; box 1 is the refusal.
            QVERIFY(fx.prompter().shown().at(1).text.contains(quoted));
            // Only one name is copied, and only the good file reaches the queue.
            QVERIFY(fx.prompter().last().text.startsWith(QStringLiteral("1 File Names")));
            QCOMPARE(w->queuePane()->queueEntries(), QStringList{good});
        });
    }
#endif

    void stopKeepsWhatWasFound()
    {
        test::Fixture fx;
        Tree tree;
        test::AppWindow w;
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            QVERIFY(f->Dir1->setPath(tree.dir.path()));
            // R12 stays checked as well, but nothing in the tree is R12.
            f->chkR14->setChecked(true);
            // Stop is pressed while the first drawing is read; the window takes it as a click.
            f->setHeaderReader([f](const QString &path) {
                if (f->cmdStop->isEnabled())
                    QTest::mouseClick(f->cmdStop, Qt::LeftButton);
                return readDwgHeader(path);
            });
            fx.prompter().expectMessage();
            f->cmdStartScan->click();
            // a.dwg was read and matched before Stop took effect, and the completion message still
            // comes.
            QCOMPARE(fx.prompter().last().text, QStringLiteral("1 Files Added to Queue."));
            QCOMPARE(entries(f->List1), QStringList{tree.listed("a.dwg")});
            QVERIFY(!f->isScanning());
            QVERIFY(f->cmdStartScan->isEnabled() && !f->cmdStop->isEnabled());
        });
    }

    void matchesAppearAsTheyAreFound()
    {
        test::Fixture fx;
        Tree tree;
        test::AppWindow w;
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            QVERIFY(f->Dir1->setPath(tree.dir.path()));
            f->chkR14->setChecked(true);
            // What "Matching files" and the problem list hold when each drawing is read.
            QList<QStringList> seen;
            QList<QStringList> problemsSeen;
            f->setHeaderReader([&](const QString &path) {
                // Snapshots are taken before each read, so seen.at(i) is what the window showed
                // before the i-th drawing.
                seen.append(entries(f->List1));
                problemsSeen.append(entries(f->lstProblemFiles));
                return readDwgHeader(path);
            });
            fx.prompter().expectMessage();
            f->cmdStartScan->click();
            // Read in order: a, b-short, c, d, Sub/e, Sub/f.
            QCOMPARE(seen.size(), 6);
            // a.dwg is listed before b-short is read: the list grows during the walk, not at its
            // end.
            QCOMPARE(seen.at(1), QStringList{tree.listed("a.dwg")});
            QCOMPARE(problemsSeen.at(2), QStringList{tree.listed("b-short.dwg")});
            // Before Sub/f is read only a and Sub/e are listed; c is AC1015 and R2000 is not
            // chosen here.
            QCOMPARE(seen.at(5), QStringList({tree.listed("a.dwg"), tree.listed("Sub/e.dwg")}));
            QCOMPARE(entries(f->List1),
                     QStringList({tree.listed("a.dwg"), tree.listed("Sub/e.dwg"), tree.listed("Sub/f.dwg")}));
        });
    }

    void closeBoxDuringAScanStopsItAndDiscardsTheWindow()
    {
        test::Fixture fx;
        Tree tree;
        test::AppWindow w;
        // QPointer becomes null once the window is deleted.
        QPointer<frmDWGRevScan> first;
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            first = f;
            QVERIFY(f->Dir1->setPath(tree.dir.path()));
            f->chkR14->setChecked(true);
            int reads = 0;
            // The close box is pressed while the walk runs: seen at the window's next repaint.
            QTimer::singleShot(0, f, [f] { f->close(); });
            f->setHeaderReader([&reads](const QString &path) {
                ++reads;
                return readDwgHeader(path);
            });
            f->cmdStartScan->click(); // no completion message
            QVERIFY(!f->isVisible());
            QVERIFY(!f->isScanning());
            // Fewer than five of the six drawings are read: the walk ended early.
            QVERIFY(reads < 5);
        });
        // QTRY_VERIFY keeps processing events until the deferred deletion happens.
        QTRY_VERIFY(first.isNull());
        // The next opening starts afresh.
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            QCOMPARE(f->List1->count(), 0);
            // The new window holds no matches and its release boxes are back to their first state.
            QVERIFY(f->chkR12->isChecked() && !f->chkR14->isChecked());
        });
    }

    void closeHidesAndKeepsEverything()
    {
        test::Fixture fx;
        Tree tree;
        test::AppWindow w;
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            // Only Sub is scanned: its two R14 drawings.
            QVERIFY(f->Dir1->setPath(tree.root() + QStringLiteral("Sub")));
            f->chkR14->setChecked(true);
            fx.prompter().expectMessage();
            f->cmdStartScan->click();
            QCOMPARE(f->List1->count(), 2);
            f->cmdClose->click();
            QVERIFY(!f->isVisible());
        });
        withScanWindow(*w, [&](frmDWGRevScan *f) {
            // Reopening brings back the same window with its matches, boxes and folder.
            QCOMPARE(f->List1->count(), 2);
            QVERIFY(f->chkR14->isChecked());
            QCOMPARE(QDir(f->Dir1->path()), QDir(tree.root() + QStringLiteral("Sub")));
            QVERIFY(f->cmdCopyToQueue->isEnabled());
        });
    }

    // ---- The version report ----

    void reportFromTheMenusOpensInTheEditor()
    {
        test::Fixture fx;
        // An editor is set so that the report's opening reaches the fixture's launcher.
        mainSettings().TextEditor = QStringLiteral("editor");
        QTemporaryDir dir;
        const QString a = writeDrawing(dir.filePath(QStringLiteral("a.dwg")), "AC1018....");
        const QString missing = dir.filePath(QStringLiteral("gone.dwg"));
        test::AppWindow w;
        w->queuePane()->setQueueEntries({a, missing});
        w->RefreshQueueControls();
        // The Queue menu item writes the report and opens it in one step.
        test::findAction(*w, "mnuReportDWGVersion")->trigger();
        const QString report = dwgVersionReportPath();
        QCOMPARE(test::fileBytes(report),
                 ("R2004/2005/2006, " + a + "\r\nFile Doesn't Exist, " + missing + "\r\n").toUtf8());
        QCOMPARE(fx.launcher().calls.size(), 1);
        // The report's path is the last argument of the one launch.
        QCOMPARE(fx.launcher().calls.first().arguments.last(), report);

        w->queuePane()->setQueueEntries({a});
        // The queue pop-up item rewrites the same report from the current queue.
        test::findAction(*w, "mnuReportDWGVersions")->trigger();
        QCOMPARE(test::fileBytes(report), ("R2004/2005/2006, " + a + "\r\n").toUtf8());
        QCOMPARE(fx.launcher().calls.size(), 2);
        // No wait cursor is left behind.
        QVERIFY(!QApplication::overrideCursor());
    }

    void reportThatCannotBeWrittenStartsNoEditor()
    {
        test::Fixture fx;
        mainSettings().TextEditor = QStringLiteral("editor");
        const QString report = fx.writeFile(QStringLiteral("DATA/tester-DWGVersion.csv"), "previous\r\n");
        QVERIFY(setReadOnlyFile(report, true).ok());
        fx.prompter().expectMessage();
        // Called directly: one box naming the report, no editor, and the previous report
        // unchanged.
        ReportQueueDwgVersions({QStringLiteral("/q/a.dwg")});
        QVERIFY(setReadOnlyFile(report, false).ok());
        QVERIFY(fx.prompter().last().text.contains(report));
        QCOMPARE(fx.prompter().shown().size(), 1);
        QCOMPARE(test::fileBytes(report), QByteArray("previous\r\n"));
        QVERIFY(fx.launcher().calls.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Each unreadable drawing has its box, and the report goes on with the next drawing.
    void eachUnreadableDrawingHasItsMessage()
    {
        test::Fixture fx;
        mainSettings().TextEditor = QStringLiteral("editor");
        const QStringList queue{QStringLiteral("/q/a.dwg"), QStringLiteral("/q/b.dwg")};
        // Every read reports error 70, so each drawing gives its own box.
        auto locked = [](const QString &) {
            DwgHeader h;
            h.status = DwgHeader::Unreadable;
            h.error = 70;
            h.reason = QStringLiteral("Permission denied");
            return h;
        };
        fx.prompter().expectMessage();
        fx.prompter().expectMessage();
        ReportQueueDwgVersions(queue, locked);
        const auto &shown = fx.prompter().shown();
        QCOMPARE(shown.size(), 2);
        // The same text ReturnDWGFileREV gives for an unreadable drawing.
        QCOMPARE(shown.at(0).text, QStringLiteral("Error 70 (Permission denied) ReturnDWGFileREV - \r\n/q/a.dwg"));
        QCOMPARE(shown.at(1).text, QStringLiteral("Error 70 (Permission denied) ReturnDWGFileREV - \r\n/q/b.dwg"));
        for (const auto &box : shown) {
            QCOMPARE(box.style, int(vbOKOnly));
            QCOMPARE(box.title, appTitle());
        }
        // Unreadable drawings still get their lines with an empty release, and the report is
        // opened.
        QCOMPARE(test::fileBytes(dwgVersionReportPath()), QByteArray(", /q/a.dwg\r\n, /q/b.dwg\r\n"));
        QCOMPARE(fx.launcher().calls.size(), 1);
    }

    // The report reads its drawings with the scan window showing; Stop there ends the reading, and
    // the previous report stays: nothing is written, shown or opened. A run to the end is whole.
    void stoppedReportKeepsThePreviousOne()
    {
        test::Fixture fx;
        mainSettings().TextEditor = QStringLiteral("editor");
        const QString report = fx.writeFile(QStringLiteral("DATA/tester-DWGVersion.csv"), "previous\r\n");
        const QStringList queue{QStringLiteral("/q/a.dwg"), QStringLiteral("/q/b.dwg"), QStringLiteral("/q/c.dwg")};
        int read = 0;
        // The Stop button is clicked on the second read.
        int stopAt = 2;
        bool scanShown = true;
        auto reader = [&](const QString &) {
            // Stays true only if the stop window showed at every read.
            scanShown = scanShown && frmScanStop::instance()->isVisible();
            if (++read == stopAt)
                frmScanStop::instance()->cmdCancel->click();
            DwgHeader h;
            h.status = DwgHeader::Ok;
            h.code = "AC1018";
            return h;
        };
        ReportQueueDwgVersions(queue, reader);
        // The third drawing is never read.
        QCOMPARE(read, 2);
        QVERIFY(scanShown);
        QCOMPARE(test::fileBytes(report), QByteArray("previous\r\n"));
        QVERIFY(fx.prompter().shown().isEmpty());
        QVERIFY(fx.launcher().calls.isEmpty());
        QVERIFY(!frmScanStop::instance()->isVisible());
        QVERIFY(!QApplication::overrideCursor());

        read = 0;
        // read counts from 1, so -1 is never reached and this run goes to the end.
        stopAt = -1;
        ReportQueueDwgVersions(queue, reader);
        QCOMPARE(read, 3);
        QCOMPARE(test::fileBytes(report), QByteArray("R2004/2005/2006, /q/a.dwg\r\nR2004/2005/2006, /q/b.dwg\r\n"
                                                     "R2004/2005/2006, /q/c.dwg\r\n"));
        QCOMPARE(fx.launcher().calls.size(), 1);
    }

    // A second press while the report runs (the scan window lets the program's events run) starts
    // nothing: every drawing is read once, and Stop still ends the first report.
    void secondPressWhileTheReportRunsIsRefused()
    {
        test::Fixture fx;
        mainSettings().TextEditor = QStringLiteral("editor");
        const QString report = fx.writeFile(QStringLiteral("DATA/tester-DWGVersion.csv"), "previous\r\n");
        const QStringList queue{QStringLiteral("/q/a.dwg"), QStringLiteral("/q/b.dwg"), QStringLiteral("/q/c.dwg")};
        int read = 0;
        bool scanShown = true;
        // A std::function, so that the lambda can reach itself through reader for the nested call.
        std::function<DwgHeader(const QString &)> reader = [&](const QString &) {
            ++read;
            // The nested report must return at once without reading, or read would pass 2 before
            // Stop.
            if (read == 1)
                ReportQueueDwgVersions(queue, reader);
            scanShown = scanShown && frmScanStop::instance()->isVisible();
            if (read == 2)
                frmScanStop::instance()->cmdCancel->click();
            DwgHeader h;
            h.status = DwgHeader::Ok;
            h.code = "AC1018";
            return h;
        };
        ReportQueueDwgVersions(queue, reader);
        QCOMPARE(read, 2);
        QVERIFY(scanShown);
        QCOMPARE(test::fileBytes(report), QByteArray("previous\r\n"));
        QVERIFY(fx.prompter().shown().isEmpty());
        QVERIFY(fx.launcher().calls.isEmpty());
    }

    // The program's end asked for while the report reads (its handler runs in the scan window's
    // events): the reading stops, the previous report stays, nothing is opened, and the end runs once
    // the report has returned.
    void endStopsTheReportAndWaitsForIt()
    {
        test::Fixture fx;
        mainSettings().TextEditor = QStringLiteral("editor");
        const QString report = fx.writeFile(QStringLiteral("DATA/tester-DWGVersion.csv"), "previous\r\n");
        const QStringList queue{QStringLiteral("/q/a.dwg"), QStringLiteral("/q/b.dwg"), QStringLiteral("/q/c.dwg")};
        int read = 0;
        bool ended = false;
        bool endedWhileReading = false;
        auto reader = [&](const QString &) {
            if (++read == 1)
                requestEnd([&] { ended = true; });
            endedWhileReading = endedWhileReading || ended;
            DwgHeader h;
            h.status = DwgHeader::Ok;
            h.code = "AC1018";
            return h;
        };
        ReportQueueDwgVersions(queue, reader);
        const bool requested = endRequested();
        // The request is read first, then cleared.
        clearEndRequest();
        QVERIFY(requested);
        // The reading stopped after the first drawing.
        QCOMPARE(read, 1);
        QVERIFY(!endedWhileReading);
        // The handler ran, but only after the report had returned.
        QVERIFY(ended);
        QCOMPARE(test::fileBytes(report), QByteArray("previous\r\n"));
        QVERIFY(fx.launcher().calls.isEmpty());
        QVERIFY(!frmScanStop::instance()->isVisible());
    }
};

// QTEST_MAIN gives these cases the application object their windows need.
QTEST_MAIN(TestDwgRevScan)
#include "tst_dwgrevscan.moc"
