/*
 * Tests the file renamer window end to end through its widgets: previews fill the destination
 * list, Finalize renames real files in a temporary folder, and closing the window writes the new
 * paths back to the drawing queue. RenamerFixture creates the files and keeps its `queue` list in
 * step with a fake queue's change signal, so a test reads the written-back queue from `queue`.
 * Every message box goes through the fixture's prompter, and the answer for each expected box must
 * be queued with expectMessage before the click that shows it. setPreview bypasses the preview
 * code so that Finalize can be tested on arbitrary target names. The last test reaches the renamer
 * through the main window's menu entry.
 */
#include "appwindow.h"
#include "batch/frmFileErrorReport.h"
#include "core/listutils.h"
#include "core/pathtext.h"
#include "fakeparts.h"
#include "modalguard.h"
#include "testsupport.h"
#include "utilities/frmFileRenamer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace tess;

namespace {

// Returns the visible texts in row order, so whole lists can be compared with QCOMPARE.
QStringList itemsOf(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out.append(l->item(i)->text());
    return out;
}

// Queued drawings in a temporary folder, each holding its own name, and a renamer over them whose
// write-back lands in `queue`.
struct RenamerFixture {
    // Declared first so that it is built before the folder and fakes and torn down after them. The
    // tests reach its prompter for message boxes.
    test::Fixture fx;
    QTemporaryDir dir;
    QStringList queue;
    // Stands in for the drawing queue; the renamer reads its entries and writes the renamed paths
    // back through it.
    test::FakeQueue fakeQueue;
    test::FakeFileSelection files;
    // Becomes true once the renamer has asked the file selection to refresh at least once.
    bool fileListRefreshed() const { return files.refreshes > 0; }

    explicit RenamerFixture(const QStringList &names)
    {
        // Each file's content is its own name, so after renames contentOf shows which original
        // file now carries a name. For example, "SHEE001.dwg" holding "SHEET-9.dwg" came from
        // SHEET-9.dwg.
        for (const QString &n : names) {
            QFile f(dir.filePath(n));
            if (f.open(QIODevice::WriteOnly))
                f.write(n.toUtf8());
            // The queue holds full paths in the order given, and that order becomes the source
            // list order.
            queue.append(dir.filePath(n));
        }
        // Each time the fake queue changes, `queue` is replaced with its entries. This is how the
        // tests see what the renamer wrote back.
        QObject::connect(&fakeQueue, &DrawingQueue::changed, [this] { queue = fakeQueue.entries(); });
    }
    // Copies `queue` into the fake before building the window, so changes to `queue` must be made
    // before this call. The `problems` count is passed to the window; with 0 the tests expect the
    // "Files Verified" box.
    std::unique_ptr<frmFileRenamer> open(int problems = 1)
    {
        fakeQueue.setEntries(queue);
        return std::make_unique<frmFileRenamer>(fakeQueue, &files, problems, nullptr);
    }
    // Returns the folder's actual file names sorted by name, independent of queue or list order.
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray contentOf(const QString &name) const
    {
        QFile f(dir.filePath(name));
        // Returns a marker text instead of failing when the file is absent, so a comparison shows
        // a clear mismatch.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// Fills the preview directly and enables Finalize, as a successful preview would. Refusal and
// failure tests use it to feed Finalize names no preview rule would produce.
void setPreview(frmFileRenamer &w, const QStringList &names)
{
    w.lstDestination->clear();
    w.lstDestination->addItems(names);
    w.cmdDoIt->setEnabled(true);
}

} // namespace

class tst_Renamer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Checks the spin defaults (3 digits, character 4, position 1), the overwrite option, and that
    // Finalize, Clear and Compound start disabled.
    void opensWithItsDefaults()
    {
        RenamerFixture r({"B.dwg", "A.dwg"});
        r.fx.prompter().expectMessage(vbOK);
        auto w = r.open(0);
        QCOMPARE(r.fx.prompter().last().text, QStringLiteral("All Files in Queue are Available to be renamed."));
        QCOMPARE(r.fx.prompter().last().title, QStringLiteral("Files Verified"));
        QCOMPARE(itemsOf(w->lstSource), (QStringList{"B.dwg", "A.dwg"}));
        QCOMPARE(w->lstSource->item(0)->toolTip(), r.queue.at(0));
        QCOMPARE(w->tbRenumberDigits->text(), QStringLiteral("3"));
        QCOMPARE(w->tbReplaceChar->text(), QStringLiteral("4"));
        QCOMPARE(w->tbInsertAtChar->text(), QStringLiteral("1"));
        QVERIFY(w->optOverWrite->isChecked());
        QVERIFY(!w->cmdDoIt->isEnabled() && !w->cmdClear->isEnabled() && !w->cmdReplace2Compound->isEnabled());
        // Setting the scroll bar to -5 shows 5 in the box, so the bar's value is the negated
        // count.
        w->vsRenumberPad->setValue(-5);
        QCOMPARE(w->tbRenumberDigits->text(), QStringLiteral("5"));
        // The top arrow of a spinner raises the number.
        w->show();
        // Clicks 2 pixels from the top edge, inside the bar's upper arrow. This moves the value
        // from -5 to -6, so the box goes from 5 to 6.
        QTest::mouseClick(w->vsRenumberPad, Qt::LeftButton, {}, QPoint(w->vsRenumberPad->width() / 2, 2));
        QCOMPARE(w->tbRenumberDigits->text(), QStringLiteral("6"));
    }

    // Finalize and Clear are enabled only after a preview that covers every source name.
    void previewsEnableOnlyWhenWhole()
    {
        // "NODOT" has no extension; the replace and insert previews accept it, but the append
        // preview stops on it.
        RenamerFixture r({"A.dwg", "NODOT"});
        auto w = r.open();
        w->tbReplace2Replace->setText("A");
        w->tbReplace2ReplaceWith->setText("B");
        w->cmdReplace2Preview->click();
        QVERIFY(w->cmdDoIt->isEnabled() && w->cmdClear->isEnabled() && w->cmdReplace2Compound->isEnabled());
        // Only "A" is replaced, so "A.dwg" becomes "B.dwg" and "NODOT" passes through unchanged.
        QCOMPARE(itemsOf(w->lstDestination), (QStringList{"B.dwg", "NODOT"}));
        // A stopped preview leaves what it computed, Finalize and Clear disabled; Compound stays.
        r.fx.prompter().expectMessage(vbOK);
        w->cmdAppendPreview->click();
        QCOMPARE(r.fx.prompter().last().text, QStringLiteral("String Length Error."));
        QCOMPARE(itemsOf(w->lstDestination), QStringList{"A.dwg"});
        QVERIFY(!w->cmdDoIt->isEnabled() && !w->cmdClear->isEnabled());
        QVERIFY(w->cmdReplace2Compound->isEnabled());
        // Compound on that part applies its rule to it, and Finalize still waits for a whole preview.
        w->cmdReplace2Compound->click();
        QCOMPARE(itemsOf(w->lstDestination), QStringList{"B.dwg"});
        QVERIFY(!w->cmdDoIt->isEnabled() && !w->cmdClear->isEnabled());
        // The same after a preview that stopped at its first name and shows none.
        w->tbStartAt->setText("x");
        r.fx.prompter().expectMessage(vbOK);
        w->cmdPreviewRenumber->click();
        QCOMPARE(itemsOf(w->lstDestination), QStringList());
        w->cmdReplace2Compound->click();
        QVERIFY(!w->cmdDoIt->isEnabled() && !w->cmdClear->isEnabled());
        // The Replacer rule goes on top of any later preview, until Clear.
        w->tbInsertText->setText("A");
        // Inserting at position 1 puts the text after the first character: "A.dwg" becomes
        // "AA.dwg" and "NODOT" becomes "NAODOT".
        w->cmdInsertPreview->click();
        QCOMPARE(itemsOf(w->lstDestination), (QStringList{"AA.dwg", "NAODOT"}));
        QVERIFY(w->cmdReplace2Compound->isEnabled());
        w->cmdReplace2Compound->click();
        // Applying the remembered A-to-B replacement to "AA.dwg" and "NAODOT" gives "BB.dwg" and
        // "NBODOT".
        QCOMPARE(itemsOf(w->lstDestination), (QStringList{"BB.dwg", "NBODOT"}));
        QVERIFY(w->cmdDoIt->isEnabled() && w->cmdClear->isEnabled());
        w->cmdClear->click();
        // Clear forgets the replacement rule, so even a fresh preview leaves Compound disabled.
        QVERIFY(!w->cmdReplace2Compound->isEnabled());
        w->cmdInsertPreview->click();
        QVERIFY(!w->cmdReplace2Compound->isEnabled());
    }

    // Each name shorter than the count has its box, in list order, and becomes the replacement alone.
    void replaceFirstSaysForEachShortName()
    {
        RenamerFixture r({"AB.dwg", "X", "ABCDEF.dwg", "Y1"});
        auto w = r.open();
        // -6 on the bar makes the count 6. "ABCDEF.dwg" becomes "Z.dwg". "AB.dwg" has exactly 6
        // characters, so it becomes "Z" without a box. "X" and "Y1" are shorter, so each gets a
        // box and becomes "Z".
        w->vsReplaceChar->setValue(-6);
        w->tbReplaceWith->setText("Z");
        // Two answers, one for each short name, queued in advance because the preview shows both
        // boxes during one click.
        r.fx.prompter().expectMessage(vbOK);
        r.fx.prompter().expectMessage(vbOK);
        w->cmdPreviewReplaceFirst->click();
        QCOMPARE(itemsOf(w->lstDestination), (QStringList{"Z", "Z", "Z.dwg", "Z"}));
        const auto &shown = r.fx.prompter().shown();
        QCOMPARE(shown.size(), 2);
        for (const auto &box : shown) {
            QVERIFY(box.text.startsWith("Error 5 (Invalid procedure call or argument: "));
            QVERIFY(box.text.endsWith(") in procedure StripFirstXChars of Module modStringManipulation"));
            QCOMPARE(box.style, int(vbOKOnly)); // no icon
        }
        QVERIFY(shown.at(0).text.contains("X has fewer than 6 characters"));
        QVERIFY(shown.at(1).text.contains("Y1 has fewer than 6 characters"));
        // The error boxes do not stop this preview, so it still covers every name and Finalize is
        // enabled.
        QVERIFY(w->cmdDoIt->isEnabled());
    }

    // A name shorter than the insert position stops the preview with the error box, without an icon.
    void insertPastTheEndSays()
    {
        RenamerFixture r({"AB.dwg", "X"});
        auto w = r.open();
        w->tbInsertText->setText("Q");
        // Position 2 turns "AB.dwg" into "ABQ.dwg". "X" has only one character, so the preview
        // stops there and keeps just the first result.
        w->tbInsertAtChar->setText("2");
        r.fx.prompter().expectMessage(vbOK);
        w->cmdInsertPreview->click();
        QCOMPARE(r.fx.prompter().shown().size(), 1);
        QVERIFY(r.fx.prompter().last().text.endsWith(") in procedure cmdInsertPreview_Click of Form frmFileRenamer"));
        QCOMPARE(r.fx.prompter().last().style, int(vbOKOnly));
        QCOMPARE(itemsOf(w->lstDestination), QStringList{"ABQ.dwg"});
    }

    void tabsAndPadCharacter()
    {
        RenamerFixture r({"A.dwg"});
        auto w = r.open();
        // Append is chosen, but switching to tab 4 selects pad-from-end, and returning to tab 0
        // brings back overwrite. Each tab sets its own option when shown.
        w->optAppend->setChecked(true);
        w->SSTab1->setCurrentIndex(4);
        QVERIFY(w->optPadFromEnd->isChecked());
        w->SSTab1->setCurrentIndex(0);
        QVERIFY(w->optOverWrite->isChecked());
        r.fx.prompter().expectMessage(vbOK);
        // A two-character pad text is refused with a box and cut back to its first character,
        // which is left selected for retyping.
        w->tbPadChar->setText("0x");
        QCOMPARE(r.fx.prompter().last().text, QStringLiteral("Please select a SINGLE character to Pad with."));
        QCOMPARE(w->tbPadChar->text(), QStringLiteral("0"));
        QCOMPARE(w->tbPadChar->selectedText(), QStringLiteral("0"));
    }

    void finalizeRenamesAndWritesBackTheQueue()
    {
        RenamerFixture r({"SHEET-9.dwg", "SHEET-8.dwg"});
        auto w = r.open();
        // With the defaults, the last 3 characters of each base name are overwritten by a counter
        // from 1: "SHEET-9" becomes "SHEE" + "001". The counter follows list order, not name
        // order.
        w->cmdPreviewRenumber->click(); // overwrite, 3 digits
        QCOMPARE(itemsOf(w->lstDestination), (QStringList{"SHEE001.dwg", "SHEE002.dwg"}));
        w->cmdDoIt->click();
        QCOMPARE(r.names(), (QStringList{"SHEE001.dwg", "SHEE002.dwg"}));
        QCOMPARE(r.contentOf("SHEE001.dwg"), QByteArray("SHEET-9.dwg"));
        // After renaming, the source list shows the new names, and the emptied preview disables
        // Finalize until another preview.
        QCOMPARE(itemsOf(w->lstSource), (QStringList{"SHEE001.dwg", "SHEE002.dwg"}));
        QCOMPARE(w->lstDestination->count(), 0);
        QVERIFY(!w->cmdDoIt->isEnabled());
        // The window must be shown before closing so that close runs the write-back of the queue.
        w->show();
        w->close();
        // The written-back paths use a '/' separator after the folder; the comparison expects
        // exactly that form.
        const QString folder = withTrailingSeparator(r.dir.path(), QLatin1Char('/'));
        QCOMPARE(r.queue, (QStringList{folder + "SHEE001.dwg", folder + "SHEE002.dwg"}));
        QVERIFY(r.fileListRefreshed());
    }

    // Each row gives a preview, the box answers to queue, and text the first box must contain. In
    // every row, nothing on disk may change.
    void refusalsRenameNothing_data()
    {
        QTest::addColumn<QStringList>("preview");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("firstMessage");
        QTest::newRow("duplicates") << QStringList{"x.dwg", "x.dwg", "c.dwg"} << QList<int>{vbOK}
                                    << "FileName Collisions Detected, can't rename.";
        // Swapping a and b makes both targets exist. Each collision is asked about, and even two
        // Yes answers leave the files unrenamed.
        QTest::newRow("swap, Yes goes on") << QStringList{"b.dwg", "a.dwg", "c.dwg"} << QList<int>{vbYes, vbYes}
                                           << "already exists.. (Collision Detected)";
        QTest::newRow("swap, No ends") << QStringList{"b.dwg", "a.dwg", "c.dwg"} << QList<int>{vbNo}
                                       << "already exists.. (Collision Detected)";
        // "a?.dwg" holds a forbidden character and "NUL.dwg" a reserved device name. One box lists
        // the invalid names, and it must mention "a?.dwg".
        QTest::newRow("invalid") << QStringList{"a?.dwg", "NUL.dwg", "c.dwg"} << QList<int>{vbOK} << "a?.dwg";
    }
    void refusalsRenameNothing()
    {
        QFETCH(QStringList, preview);
        QFETCH(QList<int>, answers);
        QFETCH(QString, firstMessage);
        RenamerFixture r({"a.dwg", "b.dwg", "c.dwg"});
        auto w = r.open();
        setPreview(*w, preview);
        for (int a : answers)
            r.fx.prompter().expectMessage(a);
        w->cmdDoIt->click();
        // allUsed confirms the answers queued for this row were all consumed.
        QVERIFY(r.fx.prompter().allUsed());
        QVERIFY(r.fx.prompter().shown().first().text.contains(firstMessage));
        QCOMPARE(r.names(), (QStringList{"a.dwg", "b.dwg", "c.dwg"}));
        // A refusal keeps the preview and leaves Finalize enabled, so the user can edit and retry.
        QCOMPARE(itemsOf(w->lstDestination), preview);
        QVERIFY(w->cmdDoIt->isEnabled());
    }

    // A name too long for the collision question loses its middle: the box stays on the screen,
    // and the folder's start and the name's end still show.
    void longCollidingNameLosesItsMiddle()
    {
        // 200 letters plus "-END.dwg" gives a 208-character name, long enough to need shortening
        // in a box.
        const QString longName = QString(200, QLatin1Char('N')) + QStringLiteral("-END.dwg");
        RenamerFixture r({"a.dwg", longName});
        auto w = r.open();
        // Renaming the long file to its own name puts it in the preview. The No answer ends
        // Finalize, and both files stay.
        setPreview(*w, {longName, "a.dwg"});
        r.fx.prompter().expectMessage(vbNo);
        w->cmdDoIt->click();
        QVERIFY(r.fx.prompter().allUsed());
        // The box text is three lines separated by CR LF; the middle line is the shortened path.
        const QStringList lines = r.fx.prompter().last().text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("The file"));
        const QString shown = lines.value(1);
        // An ellipsis character (U+2026) marks where the middle was cut.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.startsWith(r.dir.path().left(4)));
        QVERIFY(shown.endsWith(QStringLiteral("-END.dwg")));
        // The shortened line must fit within 500 pixels in the font message boxes use.
        QVERIFY(QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance(shown) <= 500);
        QCOMPARE(lines.value(2), QStringLiteral("already exists.. (Collision Detected)"));
        QCOMPARE(r.names().size(), 2);
        QVERIFY(QFile::exists(r.dir.filePath(longName)));
    }

    // Where letter case counts in names, a case-only rename and two new names differing only in case
    // are plain renames.
    void caseOnlyRenames()
    {
        // Case-only renames can only be checked where the file system tells names apart by case.
        if (pathCaseSensitivity() == Qt::CaseInsensitive)
            QSKIP("names ignore case here");
        RenamerFixture r({"a.dwg", "b.dwg", "c.dwg"});
        auto w = r.open();
        // "x.dwg" and "X.DWG" would be duplicates if case were ignored, and "a" to "A" would
        // collide with itself. Here all three pass without a box.
        setPreview(*w, {"A.dwg", "x.dwg", "X.DWG"});
        w->cmdDoIt->click();
        QVERIFY(r.fx.prompter().shown().isEmpty());
        QCOMPARE(r.names(), (QStringList{"A.dwg", "X.DWG", "x.dwg"}));
        QCOMPARE(r.contentOf("A.dwg"), QByteArray("a.dwg"));
        // "X.DWG" holds c.dwg's content, showing each target went to the file in its own row.
        QCOMPARE(r.contentOf("X.DWG"), QByteArray("c.dwg"));
        QCOMPARE(itemsOf(w->lstSource), (QStringList{"A.dwg", "x.dwg", "X.DWG"}));
    }

    // A locked and a missing file each have their box and keep their names; the others are renamed,
    // and the queue names every file as it now is.
    void lockedAndMissingFilesKeepTheirNamesAndThePassGoesOn()
    {
        RenamerFixture r({"a.dwg", "b.dwg", "c.dwg", "d.dwg"});
        auto w = r.open();
        // c.dwg is deleted after the window is built, so the source list still names it when
        // Finalize runs.
        QVERIFY(QFile::remove(r.dir.filePath("c.dwg")));
        // Replaces the real rename for this window: b.dwg is reported as locked, and every other
        // file goes through renameNoReplace.
        w->setRenameFunction([](const QString &from, const QString &to) {
            if (from.endsWith("b.dwg")) {
                RenameOutcome o;
                o.failure = RenameFailure::Locked;
                o.reason = QStringLiteral("in use");
                return o;
            }
            return renameNoReplace(from, to);
        });
        setPreview(*w, {"a1.dwg", "b1.dwg", "c1.dwg", "d1.dwg"});
        // Two boxes are expected: one for the locked file and one for the missing one. Neither
        // stops the pass.
        r.fx.prompter().expectMessage(vbOK);
        r.fx.prompter().expectMessage(vbOK);
        w->cmdDoIt->click();
        QVERIFY(r.fx.prompter().allUsed());
        const auto &shown = r.fx.prompter().shown();
        QVERIFY(shown.at(0).text.startsWith(
            "The file\r\nb.dwg\r\nwas not able to be renamed due to the file being locked."));
        QVERIFY(shown.at(1).text.startsWith("The file\r\nc.dwg\r\nin the source list, was not found."));
        // Skipped-file boxes carry the exclamation icon, unlike the iconless error boxes in the
        // preview tests.
        QCOMPARE(shown.at(0).style, int(vbOKOnly | vbExclamation));
        QCOMPARE(r.names(), (QStringList{"a1.dwg", "b.dwg", "d1.dwg"}));
        // Skipped rows keep their old names in the source list, including c.dwg, which no longer
        // exists.
        QCOMPARE(itemsOf(w->lstSource), (QStringList{"a1.dwg", "b.dwg", "c.dwg", "d1.dwg"}));
        QCOMPARE(w->lstDestination->count(), 0);
        QVERIFY(!w->cmdDoIt->isEnabled());
        w->show();
        w->close();
        // The written-back queue keeps b.dwg at its old name and the later d.dwg at its new one.
        QCOMPARE(QFileInfo(r.queue.at(1)).fileName(), QStringLiteral("b.dwg"));
        QCOMPARE(QFileInfo(r.queue.at(3)).fileName(), QStringLiteral("d1.dwg"));
    }

    // A failure nobody expects ends the pass; the preview and Finalize stay, and a second press
    // renames the rest.
    void stoppedPassCanBeFinishedAndQueueNamesEveryFile()
    {
        RenamerFixture r({"a.dwg", "b.dwg", "c.dwg"});
        auto w = r.open();
        bool failing = true;
        // `failing` is captured by reference, so setting it to false later lets the same function
        // rename b.dwg on the second press.
        w->setRenameFunction([&failing](const QString &from, const QString &to) {
            if (failing && from.endsWith("b.dwg")) {
                RenameOutcome o;
                o.failure = RenameFailure::Other;
                o.code = 5;
                o.reason = QStringLiteral("refused");
                return o;
            }
            return renameNoReplace(from, to);
        });
        setPreview(*w, {"a1.dwg", "b1.dwg", "c1.dwg"});
        r.fx.prompter().expectMessage(vbOK);
        w->cmdDoIt->click();
        // The box names where the failure occurred and lists the renames already done before it
        // ("a.dwg -> a1.dwg").
        QVERIFY(r.fx.prompter().last().text.contains("in procedure cmdDoIt_Click of Form frmFileRenamer"));
        QVERIFY(r.fx.prompter().last().text.contains("a.dwg -> a1.dwg"));
        QCOMPARE(r.names(), (QStringList{"a1.dwg", "b.dwg", "c.dwg"}));
        QCOMPARE(itemsOf(w->lstSource), (QStringList{"a1.dwg", "b.dwg", "c.dwg"}));
        // The stopped pass leaves c.dwg untouched, and Finalize stays enabled.
        QVERIFY(w->cmdDoIt->isEnabled());

        failing = false;
        // The second press treats a1.dwg as unchanged and renames only b.dwg and c.dwg.
        w->cmdDoIt->click();
        QCOMPARE(r.names(), (QStringList{"a1.dwg", "b1.dwg", "c1.dwg"}));
        QCOMPARE(r.contentOf("b1.dwg"), QByteArray("b.dwg"));
        w->show();
        w->close();
        QCOMPARE(QFileInfo(r.queue.at(1)).fileName(), QStringLiteral("b1.dwg"));
        // Every path written back to the queue must exist on disk, so the queue names the files as
        // they are now.
        for (const QString &p : r.queue)
            QVERIFY2(QFileInfo::exists(p), qPrintable(p));
    }

    void manualEdit()
    {
        RenamerFixture r({"a.dwg", "b.dwg"});
        auto w = r.open();
        w->lstDestination_DblClick(); // empty preview: nothing happens
        setPreview(*w, {"a1.dwg", "b1.dwg"});
        w->lstDestination->setCurrentRow(1);
        // The guard answers the next modal dialog with the lambda, which edits the text box and
        // presses the rename button inside the dialog.
        test::ModalGuard modals;
        modals.answerNextModal([](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral(" Manual Edit"));
            auto *box = dialog->findChild<QLineEdit *>("tbFileName");
            QCOMPARE(box->text(), QStringLiteral("b1.dwg"));
            box->setText("typed.dwg");
            dialog->findChild<QPushButton *>("cmdRename")->click();
        });
        // Double-clicking edits the current row, row 1, so "b1.dwg" is the text offered for
        // editing.
        w->lstDestination_DblClick();
        QVERIFY(modals.allAnswered());
        QCOMPARE(itemsOf(w->lstDestination), (QStringList{"a1.dwg", "typed.dwg"}));
        // The manual edit dialog is kept by the window after use and only hidden.
        QVERIFY(w->manualDialog() && w->manualDialog()->isHidden());
    }

    void openerFromTheMainWindow()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        const QString a = dir.filePath("a.dwg");
        // An empty file is enough, since this test only checks the queue and which dialogs open.
        QFile(a).open(QIODevice::WriteOnly);
        test::AppWindow w;
        QAction *item = w->findChild<QAction *>("mnuRenamer");
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("&File Renamer"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));

        // The warning's Cancel (its default): nothing opens.
        w->queuePane()->setQueueEntries({a, a}, false);
        w->RefreshQueueControls();
        fx.prompter().expectMessage(vbOK); // duplicates removed
        fx.prompter().expectMessage(vbCancel);
        item->trigger();
        QVERIFY(fx.prompter().allUsed());
        QVERIFY(fx.prompter().last().text.startsWith("WARNING\r\nThe Renamer function must be used with care!!"));
        // The warning's second button is its default, so pressing Enter cancels.
        QCOMPARE(fx.prompter().last().style & vbDefaultButton2, int(vbDefaultButton2));
        // The duplicate was removed even though the renamer did not open.
        QCOMPARE(w->queuePane()->queueEntries(), QStringList{a});

        // OK: the all-available message, then the renamer; closing it writes the queue back.
        fx.prompter().expectMessage(vbOK);
        fx.prompter().expectMessage(vbOK);
        fx.prompter().expectMessage(vbOK);
        test::ModalGuard modals;
        // The renamer opens as a modal dialog; closing it from the guard lets trigger return.
        modals.answerNextModal([](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmFileRenamer"));
            dialog->close();
        });
        item->trigger();
        QVERIFY(modals.allAnswered());
        QVERIFY(fx.prompter().allUsed());
        QCOMPARE(w->queuePane()->queueEntries(), QStringList{a});

        // A cancelled verification: the renamer does not open.
        w->queuePane()->setQueueEntries({a, dir.filePath("gone.dwg")}, false);
        w->RefreshQueueControls();
        fx.prompter().expectMessage(vbOK);
        modals.answerNextModal([](QWidget *dialog) {
            QVERIFY(qobject_cast<frmFileErrorReport *>(dialog));
            dialog->findChild<QPushButton *>("cmdCancel")->click();
        });
        item->trigger();
        QVERIFY(modals.allAnswered());
        QVERIFY(fx.prompter().allUsed());
    }
};

QTEST_MAIN(tst_Renamer)
#include "tst_renamer.moc"
