// The queue's pop-up entry actions, clipboard copies and favourite folders, through the real
// window and its controls.
#include "appwindow.h"
#include "core/favourites.h"
#include "core/mainsettings.h"
#include "core/prompts.h"
#include "mainwin/favouritefolders.h"
#include "mainwin/fileselectorpane.h"
#include "mainwin/frmDWGFilter.h"
#include "mainwin/frmDirSelector.h"
#include "mainwin/queueentryactions.h"
#include "mainwin/queuelistview.h"
#include "mainwin/skiplist.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "testsupport.h"
#include "uitest.h"
#include "widgets/uiprompter.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tess;

namespace {

// Returns the whole file, or the marker "<missing>" when it cannot be opened, so a missing file
// never compares equal to an expected empty file such as the freshly created filter list.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

} // namespace

// Drives the queue's pop-up actions, the favourite folders and the filter lists through a real
// application window; each test gets its own empty drawings folder from init() and loses it in
// cleanup().
class TestQueueExtras : public QObject
{
    Q_OBJECT
private:
    // Replaced before every test and reset after it, so each test's drawings are deleted and no
    // test sees another's files.
    std::unique_ptr<QTemporaryDir> m_drawings;
    // Kept in native separators because queue entries, clipboard texts and messages are compared
    // against paths built from it.
    QString m_dir;

    // Only builds the path; nothing is created on disk, which is how tests name folders and
    // drawings that must not exist.
    QString drawing(const QString &name) const { return m_dir + QDir::separator() + name; }
    // Creates n empty drawing files named with at least two digits, so n = 3 gives D01.dwg,
    // D02.dwg and D03.dwg, and returns their full paths in that order.
    QStringList makeDrawings(int n) const
    {
        QStringList out;
        for (int i = 1; i <= n; ++i) {
            // Width 2 is a minimum: row 100 would still be named D100.dwg.
            const QString p = drawing(QStringLiteral("D%1.dwg").arg(i, 2, 10, QLatin1Char('0')));
            QFile f(p);
            // Opening for writing is enough to create the empty file; the QFile closes it when it
            // goes out of scope at the end of each pass.
            f.open(QIODevice::WriteOnly);
            out.append(p);
        }
        return out;
    }
    // Replaces the selection with the given rows and makes the first row as written the current
    // one, so select(list, {2, 0}) leaves row 2 current; an empty list clears the selection and
    // leaves the current row alone.
    void select(QueueListView *list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (int r : rows)
            list->setSelected(r, true);
        if (rows.size() > 0)
            list->setCurrentRow(*rows.begin());
    }

private Q_SLOTS:
    // Runs before every test slot, so each test starts with a new, empty temporary folder.
    void init()
    {
        m_drawings = std::make_unique<QTemporaryDir>();
        m_dir = QDir::toNativeSeparators(m_drawings->path());
    }
    void cleanup() { m_drawings.reset(); }

    // The pop-up's order is the menu tree's to pin; here the entry's own items and their default.
    void popupItemsWithBoldDefault()
    {
        // The fixture must exist before mainSettings() is changed and before the window is built,
        // since the window reads the source path when it is made.
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        QMenu *popup = w->menu(MainMenu::QueuePopup);
        QCOMPARE(popup->defaultAction(), test::findAction(w.get(), "mnuOpen"));
        QVERIFY(test::findAction(w.get(), "mnuOpen")->font().bold());
        // Each copy action's parent object tells which sub-menu holds it: the selected-rows copy
        // under "mnuSelected", the whole-queue copy under "cmdAll".
        QCOMPARE(test::findAction(w.get(), "mnuCopySelFileCSV")->parent()->objectName(), QStringLiteral("mnuSelected"));
        QCOMPARE(test::findAction(w.get(), "mnuCopyClipCSV")->parent()->objectName(), QStringLiteral("cmdAll"));
    }

    void rightClickKeepsTheSelectionAndStatesFollowIt()
    {
        // A right-click on an unselected row must not replace the selection, so the menu's later
        // actions still work on what the user chose.
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        w->show();
        QueueListView *list = test::queueList(w);
        // The list gets the focus before its entries are set and its rows selected.
        list->setFocus();
        w->queuePane()->setQueueEntries(makeDrawings(3));
        select(list, {0, 2});
        QVERIFY(test::findAction(w.get(), "mnuOpen")->isEnabled());
        // With two rows selected the skip action is off while opening stays on.
        QVERIFY(!test::findAction(w.get(), "mnuSkip")->isEnabled());
        // Row 1 is the one row left out of the selection {0, 2}, so pressing on it shows whether
        // the press changes the selection.
        const QRect middle = list->visualRect(list->model()->index(1, 0));
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, middle.center());
        QCOMPARE(list->selectedRows(), (QList<qsizetype>{0, 2}));
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, middle.center());
        // Closes the pop-up the right-click may have opened so it does not stay up over the rest
        // of the test.
        w->menu(MainMenu::QueuePopup)->close();
        // "&Unselected Files" then keeps what the user selected.
        test::findAction(w.get(), "mnuRemoveUnselectedFiles")->trigger();
        // Three entries with rows 0 and 2 selected: removing the unselected ones leaves those two.
        QCOMPARE(w->queuePane()->count(), 2);
    }

    // Copies go to the system clipboard, and each copy reports its count in one message that the
    // scripted prompter must expect first.
    void copiesThroughTheMenu()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        QueueListView *list = test::queueList(w);
        const QStringList d = makeDrawings(3);
        w->queuePane()->setQueueEntries(d);
        // Rows are selected in the order 2 then 0, yet the copied text lists D01 before D03: the
        // copy follows queue order and drops folder and extension.
        select(list, {2, 0});
        fx.prompter().expectMessage();
        test::findAction(w.get(), "mnuCopySelFileCSV")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("D01, D03"));
        QCOMPARE(fx.prompter().last().text, QStringLiteral("2 Items Copied to the Clipboard"));
        // The selected rows come back in ascending order whatever order they were selected in.
        QCOMPARE(list->selectedRows(), (QList<qsizetype>{0, 2})); // selection and queue unchanged
        QCOMPARE(w->queuePane()->queueEntries(), d);

        fx.prompter().expectMessage();
        test::findAction(w.get(), "mnuCopyWithExt")->trigger();
        const QString all = QGuiApplication::clipboard()->text();
        // Line endings are folded to "\n" before comparing, so the check holds whichever line
        // break the copy writes.
        QCOMPARE(QString(all).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                 QStringLiteral("D01.dwg\nD02.dwg\nD03.dwg"));
        QCOMPARE(fx.prompter().last().text, QStringLiteral("3 Items Copied to the Clipboard"));

        // "&Selected" with nothing selected: the clipboard is emptied and holds an empty text, 0 is
        // reported.
        QVERIFY(!all.isEmpty());
        list->clearSelection();
        fx.prompter().expectMessage();
        test::findAction(w.get(), "mnuCopySelectedtoClip")->trigger();
        const QMimeData *held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held && held->hasText());
        QCOMPARE(held->text(), QString());
        QCOMPARE(held->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(fx.prompter().last().text, QStringLiteral("0 Items Copied to the Clipboard"));
        // With nothing selected, the sub-menu of actions on the selection is disabled as a whole.
        QVERIFY(!w->findChild<QMenu *>(QStringLiteral("mnuSelected"))->menuAction()->isEnabled());
    }

    // Each row gives the warning limit (-1 meaning the warning is off), how many files are
    // selected, the scripted answers to each "Continue?" question, and how many files end up
    // launched.
    void openingAsksAfterTheLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("opened");
        QTest::newRow("exactly the limit") << 5 << 5 << QList<int>{} << 5;
        // Six files against a limit of 5: one question, answered No, so only 5 are launched.
        QTest::newRow("one over, No") << 5 << 6 << QList<int>{vbNo} << 5;
        QTest::newRow("twelve, Yes twice") << 5 << 12 << QList<int>{vbYes, vbYes} << 12;
        // With limit 0, three files take two questions, both answered Yes, and all three open.
        QTest::newRow("limit 0 asks before every further file") << 0 << 3 << QList<int>{vbYes, vbYes} << 3;
        QTest::newRow("warning off") << -1 << 7 << QList<int>{} << 7;
    }
    void openingAsksAfterTheLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, selected);
        QFETCH(QList<int>, answers);
        QFETCH(int, opened);
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        // A negative limit turns the warning off; the stored limit is clamped to 0 because it is a
        // 16-bit count that must not go negative.
        mainSettings().ResourceWarning = limit < 0 ? 0 : 1;
        mainSettings().ResourceFileLimit = qint16(qMax(limit, 0));
        test::AppWindow w;
        QueueListView *list = test::queueList(w);
        // One extra drawing sits unselected at row 0, so the first launch being row 1 shows that
        // opening starts at the selection and not at the queue's top.
        w->queuePane()->setQueueEntries(makeDrawings(selected + 1));
        list->selectRange(1, selected);
        for (int a : answers)
            fx.prompter().expectMessage(a);
        test::findAction(w.get(), "mnuOpen")->trigger();
        QCOMPARE(fx.launcher().calls.size(), opened);
        QCOMPARE(fx.launcher().calls.first().program, w->queuePane()->queueEntries().at(1));
        QVERIFY(fx.launcher().calls.first().isOpen);
        // The prompter shows exactly one message per scripted answer, so no question beyond the
        // expected ones is asked.
        QCOMPARE(fx.prompter().shown().size(), answers.size());
        if (!answers.isEmpty())
            QCOMPARE(fx.prompter().last().title, QStringLiteral("Continue?"));
    }

    // Row 0 exists on disk and row 1 does not; Shift+Return opens both, one launch succeeds and a
    // single message names the missing file.
    void openingNamesTheFilesThatFailed()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        QStringList d = makeDrawings(1);
        d.append(drawing(QStringLiteral("gone.dwg")));
        w->queuePane()->setQueueEntries(d);
        test::queueList(w)->selectRange(0, 1);
        fx.prompter().expectMessage();
        QTest::keyClick(test::queueList(w), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(fx.launcher().calls.size(), 1);
        QVERIFY(fx.prompter().last().text.contains(d.at(1)));
    }

    // Skipping at row 2 of five removes rows 0 to 2, leaving D04 and D05, and writes only the
    // selected entry to the skip list as a local 8-bit line ending in CRLF.
    void skipRemovesUpToTheSelectedAndRecordsIt()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        const QStringList d = makeDrawings(5);
        w->queuePane()->setQueueEntries(d);
        select(test::queueList(w), {2});
        fx.prompter().expectMessage(vbYes);
        test::findAction(w.get(), "mnuSkip")->trigger();
        QCOMPARE(w->queuePane()->queueEntries(), d.mid(3));
        QCOMPARE(fileBytes(skipListPath()), d.at(2).toLocal8Bit() + "\r\n");
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 2"));

        // The skip list cannot be written: a message names it and the queue stays whole.
        QVERIFY(setReadOnlyFile(skipListPath(), true).ok());
        select(test::queueList(w), {0});
        fx.prompter().expectMessage(vbYes);
        fx.prompter().expectMessage();
        test::findAction(w.get(), "mnuSkip")->trigger();
        // The file is made writable again before any check, because a failed QVERIFY returns at
        // once and would leave it read-only for later tests.
        QVERIFY(setReadOnlyFile(skipListPath(), false).ok());
        QVERIFY(fx.prompter().last().text.contains(skipListPath()));
        QCOMPARE(w->queuePane()->queueEntries(), d.mid(3));
    }

    // Ctrl+Up moves the selected entry one place up and keeps it current; at the top it does
    // nothing; Shift+Delete removes the selected entry.
    void keysMoveAndRemove()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        QueueListView *list = test::queueList(w);
        const QStringList d = makeDrawings(3);
        w->queuePane()->setQueueEntries(d);
        select(list, {1});
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(w->queuePane()->queueEntries(), (QStringList{d[1], d[0], d[2]}));
        QCOMPARE(list->currentRow(), 0);                        // the focus stays with the entry that moved
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier); // the first entry: nothing moves
        QCOMPARE(w->queuePane()->queueEntries(), (QStringList{d[1], d[0], d[2]}));
        select(list, {2});
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(w->queuePane()->queueEntries(), (QStringList{d[1], d[0]}));
    }

    void gotoDirMovesTheSelector()
    {
        test::Fixture fx;
        QDir(m_dir).mkpath(QStringLiteral("sub"));
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        const QString sub = drawing(QStringLiteral("sub"));
        // The first entry's folder exists; the second's folder was never created, so jumping to it
        // must fail.
        w->queuePane()->setQueueEntries(
            {sub + QDir::separator() + QStringLiteral("x.dwg"),
             drawing(QStringLiteral("gone")) + QDir::separator() + QStringLiteral("y.dwg")});
        select(test::queueList(w), {0});
        test::findAction(w.get(), "mnuGotoDir")->trigger();
        QCOMPARE(w->fileSelector()->folder(), sub);
        select(test::queueList(w), {1});
        fx.prompter().expectMessage();
        test::findAction(w.get(), "mnuGotoDir")->trigger();
        // The failure message ends with the name of the procedure and form, and the selector stays
        // in the last folder it reached.
        QVERIFY(fx.prompter().last().text.endsWith(QStringLiteral("in procedure mnuGotoDir_Click of Form frmMain")));
        QCOMPARE(w->fileSelector()->folder(), sub);

        select(test::queueList(w), {0});
        test::findAction(w.get(), "mnuOpenDirInExplorer")->trigger();
        // Opening the folder in the file browser goes through the launcher, once.
        QCOMPARE(fx.launcher().calls.size(), 1);
    }

    // Adding a favourite reads the file again first, so entries another user wrote in the meantime
    // are kept, and a folder already present is not written twice.
    void favouritesAddReadsAfreshAndIgnoresDuplicates()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        auto *fav = w->findChild<FavouriteFolders *>();
        QVERIFY(fav);
        // The selector starts at the source folder, and favourites are stored with a trailing
        // separator.
        const QString entry = m_dir + QDir::separator();
        test::selectorControl<QPushButton>(w, "Command19")->click();
        QCOMPARE(fileBytes(favoritesFilePath()), entry.toLocal8Bit() + "\r\n");
        // Another user saved meanwhile: their entry stays; the same folder is not added twice.
        QFile f(favoritesFilePath());
        QVERIFY(f.open(QIODevice::Append));
        // An LF-only line appended by hand, as another user's save; the rewrite below puts it
        // first and gives every line a CRLF.
        f.write("/aaa/\n");
        f.close();
        test::selectorControl<QPushButton>(w, "Command19")->click();
        QCOMPARE(fileBytes(favoritesFilePath()), "/aaa/\r\n" + entry.toLocal8Bit() + "\r\n");

        // A file that cannot be written: named once per run for the automatic addition.
        QVERIFY(setReadOnlyFile(favoritesFilePath(), true).ok());
        QDir(m_dir).mkpath(QStringLiteral("other"));
        // Moving to a folder not yet in the list gives the automatic addition something to write.
        QVERIFY(w->fileSelector()->setDirPath(drawing(QStringLiteral("other"))));
        fx.prompter().expectMessage();
        fav->AddDirToFavorites(true);
        fav->AddDirToFavorites(true);
        QVERIFY(setReadOnlyFile(favoritesFilePath(), false).ok());
        QCOMPARE(fx.prompter().shown().size(), 1);
        QVERIFY(fx.prompter().last().text.contains(favoritesFilePath()));
    }

    // The file lists b before the dead entry, yet the dialog shows the dead entry first: it
    // reorders what it reads, and with nothing chosen its second button is off.
    void favouritesDialogJumpsRemovesAndSaves()
    {
        test::Fixture fx;
        QDir(m_dir).mkpath(QStringLiteral("b"));
        mainSettings().SourcePath = m_dir;
        const QString b = drawing(QStringLiteral("b")) + QDir::separator();
        const QString dead = drawing(QStringLiteral("a-dead")) + QDir::separator();
        fx.writeFile(QStringLiteral("DATA/Favorites.dat"),
                     (b + QStringLiteral("\n") + dead + QStringLiteral("\n")).toLocal8Bit());
        test::AppWindow w;
        frmDirSelector *d = w->findChild<FavouriteFolders *>()->dirSelector();
        QCOMPARE(d->entries(), (QStringList{dead, b}));
        QVERIFY(!d->Command2->isEnabled());

        // The dead entry: "Oops", Yes removes it, the dialog stays and nothing is saved.
        d->show();
        d->DirectoryList->setCurrentRow(0);
        // Choosing a row by code does not trigger the click handler, so it is called directly to
        // stand for the user's pick.
        d->DirectoryList_Click();
        fx.prompter().expectMessage(vbYes);
        // "&Ok" on the dead entry asks "Oops"; Yes removes it from the list only, leaving the
        // dialog open and the file exactly as written.
        d->Command1->click();
        QCOMPARE(fx.prompter().last().title, QStringLiteral("Oops"));
        QCOMPARE(d->entries(), QStringList{b});
        QVERIFY(d->isVisible());
        QCOMPARE(fileBytes(favoritesFilePath()),
                 (b + QStringLiteral("\n") + dead + QStringLiteral("\n")).toLocal8Bit());

        // "&Ok" on the live one: the selector jumps, the dialog hides and the list is saved.
        d->DirectoryList->setCurrentRow(0);
        d->Command1->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(w->fileSelector()->folder(), drawing(QStringLiteral("b")));
        // Jumping to b moves the selector to the folder without its trailing separator, hides the
        // dialog, and saves the one remaining entry with CRLF.
        QCOMPARE(fileBytes(favoritesFilePath()), b.toLocal8Bit() + "\r\n");
    }

    // Taking the focus makes the list's first row current, but the user has chosen nothing yet:
    // "&Ok" jumps nowhere (no "Oops" for a dead first entry), hides the dialog and saves the list.
    void favouritesOkBeforeAnyPickOnlySaves()
    {
        test::Fixture fx;
        QDir(m_dir).mkpath(QStringLiteral("b"));
        mainSettings().SourcePath = m_dir;
        const QString b = drawing(QStringLiteral("b")) + QDir::separator();
        const QString dead = drawing(QStringLiteral("a-dead")) + QDir::separator();
        fx.writeFile(QStringLiteral("DATA/Favorites.dat"), (b + QStringLiteral("\n") + dead).toLocal8Bit());
        test::AppWindow w;
        auto *fav = w->findChild<FavouriteFolders *>();
        // The guard answers the next modal window with the callback, which runs while that window
        // is showing.
        test::ModalGuard modals;
        QPointer<frmDirSelector> shown;
        modals.answerNextModal([&shown](QWidget *d) {
            shown = qobject_cast<frmDirSelector *>(d);
            QVERIFY(shown);
            // A tab focus-in makes the first row current without selecting it, which the callback
            // checks before pressing "&Ok".
            QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(shown->DirectoryList, &focus);
            QListWidgetItem *current = shown->DirectoryList->currentItem();
            QVERIFY(current && !current->isSelected());
            shown->Command1->click();
        });
        fav->Command18_Click();
        QVERIFY(modals.allAnswered());
        QVERIFY(shown && !shown->isVisible());
        // The selector stays at the source folder, and the file is rewritten in the dialog's
        // order, with the dead entry first and each line ending in CRLF.
        QCOMPARE(w->fileSelector()->folder(), m_dir);
        QCOMPARE(fileBytes(favoritesFilePath()),
                 (dead + QStringLiteral("\r\n") + b + QStringLiteral("\r\n")).toLocal8Bit());
    }

    void favouritesDialogIsKeptUntilItsCloseBox()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        fx.writeFile(QStringLiteral("DATA/Favorites.dat"), (m_dir + QDir::separator() + "\r\n").toLocal8Bit());
        test::AppWindow w;
        auto *fav = w->findChild<FavouriteFolders *>();
        // The dialog is made only when first asked for, not when the window is built.
        QVERIFY(!fav->isDirSelectorLoaded());
        QPointer<frmDirSelector> first = fav->dirSelector();
        // "&Cancel" only hides it ...
        QTimer::singleShot(0, first, [first] { first->Command3->click(); });
        fav->Command18_Click();
        QVERIFY(first && !first->isVisible());
        QCOMPARE(fav->dirSelector(), first.data());
        // ... its close box releases it, and the next opening makes a fresh one.
        QTimer::singleShot(0, first, [first] { test::pressCloseBox(first); });
        fav->Command18_Click();
        // The close box schedules the dialog's deletion; posted deferred deletes are delivered
        // here so the pointer is cleared before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(!fav->isDirSelectorLoaded());
        QVERIFY(fav->dirSelector());
        // No message is shown at any point in this lifetime.
        QVERIFY(fx.prompter().allUsed());
    }

    // Only b exists; the questions come from the last dead entry to the first, c then a, and two
    // Yes answers leave only b.
    void cleanDeadPathsAsksFromTheLastAndCancelRestores()
    {
        test::Fixture fx;
        QDir(m_dir).mkpath(QStringLiteral("b"));
        mainSettings().SourcePath = m_dir;
        const QString sep = QDir::separator();
        const QString a = drawing(QStringLiteral("a")) + sep, b = drawing(QStringLiteral("b")) + sep,
                      c = drawing(QStringLiteral("c")) + sep;
        fx.writeFile(QStringLiteral("DATA/Favorites.dat"), (a + "\r\n" + b + "\r\n" + c + "\r\n").toLocal8Bit());
        test::AppWindow w;
        auto *fav = w->findChild<FavouriteFolders *>();
        frmDirSelector *d = fav->dirSelector();
        fx.prompter().expectMessage(vbYes);
        fx.prompter().expectMessage(vbYes);
        d->RemoveDeadPaths();
        QVERIFY(fx.prompter().shown().at(0).text.startsWith(c));
        QVERIFY(fx.prompter().shown().at(1).text.startsWith(a));
        QCOMPARE(d->entries(), QStringList{b});
        // Not confirmed with "&Ok": the next opening shows the file again.
        QTimer::singleShot(0, d, [d] { d->Command3->click(); });
        fav->Command18_Click();
        QCOMPARE(d->entries(), (QStringList{a, b, c}));
    }

    // Another user saved the favourites while the dialog was open: the dialog's removal and their
    // addition both stay, and the dialog shows what the file holds.
    void favouritesDialogKeepsWhatAnotherUserSavedMeanwhile()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        const QString sep = QDir::separator();
        const QString a = drawing(QStringLiteral("a")) + sep, b = drawing(QStringLiteral("b")) + sep,
                      c = drawing(QStringLiteral("c")) + sep;
        fx.writeFile(QStringLiteral("DATA/Favorites.dat"), (a + "\r\n" + b + "\r\n").toLocal8Bit());
        test::AppWindow w;
        frmDirSelector *d = w->findChild<FavouriteFolders *>()->dirSelector();
        QCOMPARE(d->entries(), (QStringList{a, b}));
        // Another save lands after the dialog read the file: c is added while a is still shown.
        fx.writeFile(QStringLiteral("DATA/Favorites.dat"), (a + "\r\n" + b + "\r\n" + c + "\r\n").toLocal8Bit());
        d->DirectoryList->setCurrentRow(0);
        // Removing row 0 takes out a; saving merges that removal with c from the file, giving b
        // and c both on disk and in the dialog.
        d->Command2_Click();
        QVERIFY(d->SaveFavorites());
        QCOMPARE(fileBytes(favoritesFilePath()), (b + "\r\n" + c + "\r\n").toLocal8Bit());
        QCOMPARE(d->entries(), (QStringList{b, c}));
    }

    // Each "Clean &Dead Paths" question stands over the dialog, the second one too: the real boxes.
    void cleanDeadPathsQuestionsStandOverTheDialog()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        const QString sep = QDir::separator();
        const QString a = drawing(QStringLiteral("a")) + sep, c = drawing(QStringLiteral("c")) + sep;
        fx.writeFile(QStringLiteral("DATA/Favorites.dat"), (a + "\r\n" + c + "\r\n").toLocal8Bit());
        test::AppWindow w;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        UiPrompter boxes;
        // The real message boxes replace the scripted prompter; the scope guard restores the
        // scripted one even when a check returns early.
        setPrompter(&boxes);
        const auto restore = qScopeGuard([&fx] { setPrompter(&fx.prompter()); });
        test::ModalGuard modals;
        QPointer<QWidget> dialog;
        QList<QPointer<QWidget>> owners;
        // The first modal is the favourites dialog: its callback runs the dead-path cleaning and
        // then cancels, and the two questions are the next two modals.
        modals.answerNextModal([&dialog](QWidget *d) {
            dialog = d;
            auto *favourites = qobject_cast<frmDirSelector *>(d);
            QVERIFY(favourites);
            favourites->cmdRemoveDead->click();
            favourites->Command3->click();
        });
        for (int i = 0; i < 2; ++i) {
            // Each question records the widget it stands over and is answered No, so both dead
            // entries stay and each question is asked.
            modals.answerNextModal([&owners](QWidget *box) {
                owners.append(box->parentWidget());
                auto *question = qobject_cast<QMessageBox *>(box);
                QVERIFY(question);
                question->button(QMessageBox::No)->click();
            });
        }
        w->findChild<FavouriteFolders *>()->Command18_Click();
        QVERIFY(modals.allAnswered());
        QCOMPARE(owners.size(), 2);
        QVERIFY(dialog);
        // Both questions have the favourites dialog as parent, not the main window.
        QCOMPARE(owners.at(0).data(), dialog.data());
        QCOMPARE(owners.at(1).data(), dialog.data());
    }

    // Dropped lists that cannot be read (a pipe, a file that is not text) are named, and the drop goes
    // on; a list saved in Windows-1252 is read in it.
    void droppedListsThatCannotBeReadAreNamedAndTheDropGoesOn()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has no pipe (FIFO) at a file's name");
#endif
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        mainSettings().DWGPattern = QStringLiteral("*.dwg");
        test::AppWindow w;
        const QString fifo = drawing(QStringLiteral("pipe.txt"));
        QVERIFY(test::makeFifo(fifo));
        const QString list = drawing(QStringLiteral("list.txt"));
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Saved in Windows-1252, as Notepad saves it: read in it.
        f.write("/a/good.dwg\r/a/bad\xe9.dwg\n\"/a/quoted.dwg\"\r\n");
        f.close();
        // NULs without a byte-order mark: no text at all.
        const QString binary = drawing(QStringLiteral("binary.txt"));
        QFile b(binary);
        QVERIFY(b.open(QIODevice::WriteOnly));
        // Twelve bytes: one path line followed by two NUL bytes, with no byte-order mark.
        b.write(QByteArray("/a/x.dwg\r\n\0\0", 12));
        b.close();
        fx.prompter().expectMessage(); // the pipe, named with its reason
        fx.prompter().expectMessage(); // the list that is not text, named
        // The drop order puts the pipe and the binary file first, so the two messages come in that
        // order and the readable list is still queued after them.
        w->queuePane()->List1_OLEDragDrop({fifo, binary, list});
        QCOMPARE(w->queuePane()->queueEntries(),
                 (QStringList{"/a/good.dwg", QStringLiteral(u"/a/bad\u00e9.dwg"), "/a/quoted.dwg"}));
        QVERIFY(fx.prompter().shown().at(0).text.contains(fifo));
        QVERIFY(fx.prompter().shown().at(1).text.contains(binary));
    }

    // A filter list written by another editor is saved back in its encoding.
    void storedFiltersKeepTheirEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Prepends the little-endian byte-order mark to the UTF-16 bytes, so the file announces
        // its own encoding.
        const auto utf16 = [](const QString &text) {
            QStringEncoder encode(QStringConverter::Utf16LE);
            return QByteArray("\xFF\xFE") + QByteArray(encode(text));
        };
        QTest::newRow("UTF-16") << utf16(QStringLiteral(u"W\u00e4nde*.dwg\r\n"))
                                << utf16(QStringLiteral(u"W\u00e4nde*.dwg\r\nz*.dwg\r\n"));
        // The same entry in Windows-1252, without any mark: one byte stands for the accented
        // letter.
        QTest::newRow("Windows-1252") << QByteArray("W\xe4nde*.dwg\r\n") << QByteArray("W\xe4nde*.dwg\r\nz*.dwg\r\n");
    }
    void storedFiltersKeepTheirEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        // The file is written after the window is built, so the dialog reads this content when it
        // opens.
        const QString file = fx.writeFile(QStringLiteral("DATA/DWGFilter.DAT"), before);
        // The callback that applies a chosen filter does nothing here; only the file is checked.
        frmDWGFilter f(drawingFilterConfig(), [](const QString &) {});
        f.show();
        QCOMPARE(f.entries(), QStringList{QStringLiteral(u"W\u00e4nde*.dwg")});
        f.tbDWGFilter->setText(QStringLiteral("z*.dwg"));
        f.cmdAdd->click();
        // After one addition the file holds both entries in the encoding it was read in, byte for
        // byte.
        QCOMPARE(fileBytes(file), after);
    }

    void storedFiltersRoundTrip()
    {
        test::Fixture fx;
        mainSettings().SourcePath = m_dir;
        test::AppWindow w;
        QString applied;
        frmDWGFilter f(drawingFilterConfig(), [&applied](const QString &p) { applied = p; });
        QCOMPARE(f.windowTitle(), QStringLiteral(" Manage Filters"));
        f.tbDWGFilter->setText(QStringLiteral("*.DWG"));
        // Showing the dialog for the first time creates the shared list as an empty file, so
        // fileBytes returns empty bytes rather than its missing-file marker.
        f.show(); // the first opening creates the shared file empty
        QCOMPARE(fileBytes(fx.data() + QStringLiteral("DWGFilter.DAT")), QByteArray());
        QVERIFY(f.cmdAdd->isEnabled());
        QVERIFY(!f.cmdRemove->isEnabled());
        f.cmdAdd->click();
        f.tbDWGFilter->setText(QStringLiteral("b*.dwg"));
        f.cmdAdd->click();
        // The comparison is case-sensitive, so "*.dwg" is added next to "*.DWG"; pressing Add
        // again adds nothing but still rewrites the file.
        f.tbDWGFilter->setText(QStringLiteral("*.dwg")); // differs in case only: added
        f.cmdAdd->click();
        f.cmdAdd->click(); // again: nothing added, the file rewritten
        // The file's order is not the order of adding (*.DWG, b*.dwg, *.dwg) but *.DWG, *.dwg,
        // b*.dwg, each line ending in CRLF.
        QCOMPARE(fileBytes(fx.data() + QStringLiteral("DWGFilter.DAT")), QByteArray("*.DWG\r\n*.dwg\r\nb*.dwg\r\n"));
        f.tbDWGFilter->clear();
        QVERIFY(!f.cmdAdd->isEnabled());

        // Row 2 is b*.dwg; clicking it copies the text into the box and enables Remove, whose
        // removal is written to the file at once.
        f.List1->setCurrentRow(2);
        f.List1_Click();
        QCOMPARE(f.tbDWGFilter->text(), QStringLiteral("b*.dwg"));
        QVERIFY(f.cmdRemove->isEnabled());
        f.cmdRemove->click();
        QCOMPARE(fileBytes(fx.data() + QStringLiteral("DWGFilter.DAT")), QByteArray("*.DWG\r\n*.dwg\r\n"));
        f.List1->setCurrentRow(0);
        // A double-click applies the entry through the callback and hides the dialog.
        f.List1_DblClick();
        QCOMPARE(applied, QStringLiteral("*.DWG"));
        QVERIFY(!f.isVisible());

        // The personal list, from a hand-edited file with LF lines in any order.
        fx.writeFile(QStringLiteral("DATA/tester-DWGFilter.DAT"), "c*.dwg\nA*.dwg\n\nb*.dwg\n");
        f.show();
        f.chkPersonalSettings->setChecked(true);
        QCOMPARE(f.entries(), (QStringList{QString(), "A*.dwg", "b*.dwg", "c*.dwg"}));
    }

    void storedFiltersUnreadableFileIsNeverWrittenOver()
    {
        test::Fixture fx;
        // A folder where the list file should be cannot be read as a list.
        QVERIFY(QDir(fx.data()).mkpath(QStringLiteral("DWGFilter.DAT")));
        frmDWGFilter f(drawingFilterConfig(), {});
        fx.prompter().expectMessage();
        f.show();
        QVERIFY(fx.prompter().last().text.contains(QStringLiteral("DWGFilter.DAT")));
        QVERIFY(!f.cmdAdd->isEnabled());
        QVERIFY(!f.cmdRemove->isEnabled());
        // The dialog reports the file, disables both buttons and leaves the folder in place
        // instead of writing over it.
        QVERIFY(QFileInfo(fx.data() + QStringLiteral("DWGFilter.DAT")).isDir());
    }

    void filterButtonKeepsTheChosenListAcrossOpenings()
    {
        test::Fixture fx;
        fx.writeFile(QStringLiteral("DATA/DWGFilter.DAT"), "*.dwg\r\n");
        fx.writeFile(QStringLiteral("DATA/tester-DWGFilter.DAT"), "A-*.dwg\r\n");
        test::AppWindow w;
        FileSelectorPane *files = w->fileSelector();
        test::ModalGuard modals;
        // First opening: the personal list is chosen and an entry applied by a double-click.
        QPointer<QWidget> first;
        modals.answerNextModal([&first](QWidget *d) {
            auto *f = qobject_cast<frmDWGFilter *>(d);
            QVERIFY(f);
            first = f;
            f->chkPersonalSettings->setChecked(true);
            f->List1->setCurrentRow(0);
            f->List1_DblClick();
        });
        // Each click on the filter button shows the dialog modally; the queued callback answers it
        // before the click returns.
        test::child<QPushButton>(files, "cmdFilterFormShow")->click();
        QCOMPARE(files->filter(), QStringLiteral("A-*.dwg"));
        // The double-click only hid the window: the choice is not stored yet.
        QCOMPARE(readOtherSetting(OtherKeys::DWGFilterPersonal), QStringLiteral("0"));
        // Second opening: still the personal list; the close box unloads the window and stores it.
        QPointer<QWidget> second;
        modals.answerNextModal([&first, &second](QWidget *d) {
            auto *f = qobject_cast<frmDWGFilter *>(d);
            QVERIFY(f);
            QCOMPARE(f, first.data()); // the window the double-click hid
            second = f;
            QVERIFY(f->chkPersonalSettings->isChecked());
            QCOMPARE(f->entries(), QStringList{QStringLiteral("A-*.dwg")});
            // Pressing the close box unloads the window, which stores the choice as "1" and
            // deletes the window before the show returns.
            test::pressCloseBox(f);
        });
        test::child<QPushButton>(files, "cmdFilterFormShow")->click();
        QCOMPARE(readOtherSetting(OtherKeys::DWGFilterPersonal), QStringLiteral("1"));
        QVERIFY(!second); // gone as soon as the show returned
        // The next opening loads it afresh, on the stored choice.
        modals.answerNextModal([](QWidget *d) {
            auto *f = qobject_cast<frmDWGFilter *>(d);
            QVERIFY(f);
            QVERIFY(f->chkPersonalSettings->isChecked());
            // Hiding ends this show without unloading the window.
            f->hide();
        });
        test::child<QPushButton>(files, "cmdFilterFormShow")->click();
        QVERIFY(modals.allAnswered());
    }

    void storedFilterSettingOtherThanOneMeansShared()
    {
        test::Fixture fx;
        // Only "1" selects the personal list; any other stored value, here "2", leaves the shared
        // list chosen.
        QVERIFY(writeOtherSetting(OtherKeys::DWGFilterPersonal, QStringLiteral("2")));
        frmDWGFilter f(drawingFilterConfig(), {});
        QVERIFY(!f.chkPersonalSettings->isChecked());
    }

    // The queue model's indexes are a list model's: rows inside the list, one column, no children,
    // through every kind of change.
    void queueModelIndexesAsAListModel()
    {
        QueueModel m;
        // The tester checks the model's indexes and signals after every change and reports any
        // breach as a test failure.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.setEntries({QStringLiteral("/x/a.dwg"), QStringLiteral("/x/b.dwg")});
        m.append(QStringList{QStringLiteral("/x/c.dwg")});
        // Traced: {a, b}, then {a, b, c}, then d inserted at row 1 gives {a, d, b, c}, and
        // removing row 0 leaves {d, b, c}, so row 2 is c.
        m.insert(1, QStringLiteral("/x/d.dwg"));
        m.removeAt(0);
        QCOMPARE(m.index(2).data().toString(), QStringLiteral("/x/c.dwg"));
        // Row -1, row 3 (one past the last), column 1 and column -1 are all outside a three-row,
        // one-column list.
        for (const auto &[row, column] : {std::pair{-1, 0}, {3, 0}, {0, 1}, {0, -1}})
            QVERIFY(!m.index(row, column).isValid());
        // A list model has no children, so an index under a valid row is invalid.
        QVERIFY(!m.index(0, 0, m.index(0)).isValid());
        m.clear();
        QVERIFY(!m.index(0).isValid());
    }

    // A large queue is let go of on a thread of its own when its model goes: the texts held
    // elsewhere stay whole, and those only the model held are freed there, not used after it.
    void largeQueueGoesWithItsModel()
    {
        const auto drawings = [](int first) {
            QStringList out;
            for (int i = first; i < first + 20000; ++i)
                out << QStringLiteral("/x/%1.dwg").arg(i);
            return out;
        };
        // The shared list stays alive outside the model, so its texts must still match after the
        // model that also held them is gone.
        const QStringList shared = drawings(0);
        auto withShared = std::make_unique<QueueModel>();
        withShared->setEntries(shared);
        auto alone = std::make_unique<QueueModel>();
        // The second model alone holds its 20000 texts, starting at 20000 so they differ from the
        // shared ones.
        alone->setEntries(drawings(20000));
        QCOMPARE(alone->entry(0), QStringLiteral("/x/20000.dwg"));
        withShared.reset();
        alone.reset();
        QTest::qWait(100); // time for the threads to run (a text used after it was freed is reported)
        // The list is rebuilt and compared text by text, so any damage to a shared text fails the
        // check.
        QCOMPARE(shared, drawings(0));
    }

    // A long queue scrolls one row per step of the wheel or the bar's arrows, and the keys bring
    // the entry they move to into sight.
    void longQueueScrollsByRows()
    {
        QueueListView list;
        QStringList entries;
        for (int i = 0; i < 5000; ++i)
            entries << QStringLiteral("/x/%1.dwg").arg(i);
        list.setItems(entries);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The row under the viewport's top-left pixel is the first row in sight.
        const auto topRow = [&list] { return list.indexAt(QPoint(1, 1)).row(); };
        // Each single step of the scroll bar moves the view by exactly one row, from row 0 to 1
        // and then to 2.
        list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(topRow(), 1);
        list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(topRow(), 2);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_End);
        QCOMPARE(list.currentRow(), qsizetype(4999));
        // End makes the last of 5000 rows current and scrolls until its whole rectangle lies
        // inside the viewport.
        QVERIFY(list.viewport()->rect().contains(list.visualRect(list.queueModel()->index(4999))));
        QTest::keyClick(&list, Qt::Key_Home);
        QCOMPARE(topRow(), 0);
    }
};

QTEST_MAIN(TestQueueExtras)
#include "tst_queueextras.moc"
