// The main window through its real controls: layout and names, the queue's buttons and menus,
// the walk, the refusal of unsafe entries, ordering, control states and the file selector.

#include "appwindow.h"
#include "core/listutils.h"
#include "core/mainsettings.h"
#include "core/pathtext.h"
#include "core/queueops.h"
#include "mainwin/batchflowtab.h"
#include "mainwin/controlstatetable.h"
#include "mainwin/frmDirWideBrowser.h"
#include "mainwin/frmMain.h"
#include "mainwin/queuecontrols.h"
#include "mainwin/queuelistview.h"
#include "mainwin/saveastab.h"
#include "panecontrols.h"
#include "preview/frmDWGPreview.h"
#include "testsupport.h"
#include "uitest.h"
#include "widgets/dirlistbox.h"
#include "widgets/drivelistbox.h"
#include "widgets/filelistbox.h"
#include "widgets/frmScanStop.h"
#include "widgets/placement.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <memory>
#include <utility>

using namespace tess;

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Splits a C string into one-character entries, so letters("abcdef") gives a, b, c, d, e, f; queue
// tests use these so positions are easy to follow.
QStringList letters(const char *s)
{
    QStringList out;
    for (const char *p = s; *p; ++p)
        out.append(QString(QLatin1Char(*p)));
    return out;
}

// Runs an action on each event of one type that reaches the object.
class EventWatch final : public QObject
{
public:
    // The watch installs itself on the target when constructed; Qt removes an event filter when
    // the filter object is destroyed, so the watch's lifetime bounds the watching.
    EventWatch(QObject *target, QEvent::Type type, std::function<void()> act) : m_type(type), m_act(std::move(act))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_act();
        // Returning false passes every event on unchanged, so the watch only observes.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_act;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so init can make new folders for each test and cleanup can delete them;
    // destroying the QTemporaryDir removes the drawing folder with everything in it.
    std::unique_ptr<test::TempProgramFolder> m_program;
    std::unique_ptr<QTemporaryDir> m_drawings;
    QString m_dir; // the drawing folder, native, no trailing separator

    // Makes a new window on each call from the global settings as the test left them, so settings
    // that shape the window must be set before calling this.
    test::AppWindow makeWindow() { return test::AppWindow(); }
    // Joins a name onto the native folder path with the native separator; forward slashes in the
    // name are not converted, so tests build nested paths with QDir::separator.
    QString file(const QString &name) const { return m_dir + QDir::separator() + name; }

private Q_SLOTS:
    // Runs before every test, so each test starts from the same files and default settings.
    void init()
    {
        m_program = std::make_unique<test::TempProgramFolder>();
        m_drawings = std::make_unique<QTemporaryDir>();
        m_dir = QDir::toNativeSeparators(m_drawings->path());
        // touch creates missing parent folders, so these names alone make the sub and sub/deeper
        // folders.
        for (const char *n : {"b.dwg", "a.dwg", "C.DWG", "notes.txt", "sub/d.dwg", "sub/deeper/e.dwg", "sub/x.txt"})
            touch(m_drawings->filePath(QString::fromLatin1(n)));
        // The settings are global, so they are reset here to keep one test's changes from reaching
        // the next.
        mainSettings() = MainSettings();
        mainSettings().SourcePath = m_dir;
        mainSettings().DWGPattern = QStringLiteral("*.dwg");
    }
    void cleanup()
    {
        // The scan window is a single shared instance that outlives each window; hiding it keeps a
        // walk a test left open from showing in the next test.
        if (frmScanStop::isLoaded())
            frmScanStop::instance()->hideScan();
        // The drawings go first, then the program folder, each deleted together with its contents.
        m_drawings.reset();
        m_program.reset();
    }

    void layoutNamesAndCaptions()
    {
        auto w = makeWindow();
        auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        // Three pages, in the order User Script, Settings, SAVEAS, each with a vertical layout, as
        // the loop checks.
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("User Script"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Settings"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("\"SAVEAS\" Options"));
        const char *pages[] = {"tabUserScript", "tabSettings", "tabSaveAs"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), QString::fromLatin1(pages[i]));
            QVERIFY(qobject_cast<QVBoxLayout *>(tabs->widget(i)->layout()));
        }
        auto *simple = w->findChild<QGroupBox *>(QStringLiteral("frameSimpleScrSelect"));
        QCOMPARE(simple->title(), QStringLiteral("Script Selector"));
        QVERIFY(qobject_cast<QVBoxLayout *>(simple->layout()));
        // The ampersand marks the mnemonic letter, here V.
        QCOMPARE(w->findChild<QCheckBox *>(QStringLiteral("chkSaveAS"))->text(), QStringLiteral("SA&VEAS"));
        QCOMPARE(w->findChild<QCheckBox *>(QStringLiteral("chkTestRun"))->text(), QStringLiteral("&Test Run"));
        QCOMPARE(w->findChild<QCheckBox *>(QStringLiteral("chkTestRun"))->toolTip(),
                 QStringLiteral("Create script without saving the results (debug mode)"));
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("chkSaveAS"))
                    ->toolTip()
                    .contains(QLatin1String("SAVEAS\" Options")));
        QCOMPARE(w->findChild<QCheckBox *>(QStringLiteral("chkDelay"))->parent()->objectName(),
                 QStringLiteral("Frame3"));
        // A doubled ampersand shows as one literal ampersand in the caption, and &R makes R the
        // mnemonic.
        QCOMPARE(test::child<QPushButton>(w.get(), "cmdCreateAndRun")->text(),
                 QStringLiteral("Create && &RUN Batch Script"));
        QCOMPARE(test::child<QPushButton>(w.get(), "Command1_Compile")->text(), QStringLiteral("&Create Batch Script"));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("List1")));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("Picture2")));
        // One widget of each bar's name, the bar the user drags.
        for (const char *bar : {"Picture2", "Picture3"}) {
            // Each bar name must match exactly one widget, so a lookup by name cannot pick the
            // wrong handle.
            const QList<QWidget *> named = w->findChildren<QWidget *>(QLatin1String(bar));
            QCOMPARE(named.size(), 1);
            // The handle between the two panes, not the one before the first (never shown).
            auto *handle = qobject_cast<QSplitterHandle *>(named.first());
            QVERIFY(handle);
            // indexOf on a handle gives the index of the pane it stands before, so 1 places it
            // between the first and second panes.
            QCOMPARE(handle->splitter()->indexOf(handle), 1);
        }
        QVERIFY(test::windowControl<QWidget>(w, "tabUserScript")
                    ->isAncestorOf(test::windowControl<QWidget>(w, "Picture1")));
        // Every named menu must resolve; QVERIFY2 prints the missing name on failure.
        for (const char *m :
             {"mnuFile", "mnuQueue", "mnuScript", "mnuTools", "mnuScriptCreationWizards", "mnuHelp", "mnuSort2",
              "mnuPUForm", "mnuSort", "mnuFont", "mnuCase", "mnuRemove", "mnuFileSystemChecks"})
            QVERIFY2(w->menuByName(QString::fromLatin1(m)), m);
        QCOMPARE(w->menuByName(QStringLiteral("nothing")), nullptr);

        // Other parts place their items before a named item, or at the end.
        QMenu *queueMenu = w->menu(MainMenu::Queue);
        // Placed before mnuSort2 it ends up first, which holds because mnuSort2 is the Queue
        // menu's first item.
        QAction *first = w->addMenuItem(MainMenu::Queue, QStringLiteral("mnuFirst"), QStringLiteral("F"),
                                        QStringLiteral("mnuSort2"));
        // No item carries this name, so the new item goes to the end.
        QAction *last = w->addMenuItem(MainMenu::Queue, QStringLiteral("mnuLast"), QStringLiteral("L"),
                                       QStringLiteral("noSuchItem"));
        QCOMPARE(queueMenu->actions().first(), first);
        QCOMPARE(queueMenu->actions().last(), last);
        QCOMPARE(first->objectName(), QStringLiteral("mnuFirst"));

        // A menu without items stays off the bar until another part adds one.
        QMenu *help = w->menuByName(QStringLiteral("mnuHelp"));
        help->clear();
        // QTRY_VERIFY polls, so the check still sees a hiding that happens after a queued update.
        QTRY_VERIFY(!help->menuAction()->isVisible());
        QVERIFY(w->menuByName(QStringLiteral("mnuQueue"))->menuAction()->isVisible());
        // Adding one item brings the menu back onto the bar.
        help->addAction(new QAction(QStringLiteral("&About"), help));
        QTRY_VERIFY(help->menuAction()->isVisible());
        // The pop-up never shows on the bar.
        QVERIFY(!w->menuBar()->actions().contains(w->menuByName(QStringLiteral("mnuPUForm"))->menuAction()));
    }

    void simpleModeSwapsScriptArea()
    {
        // Simple mode is on before the window is built, so the window starts in it.
        mainSettings().SimpleMode = 1;
        auto w = makeWindow();
        w->show();
        QVERIFY(!test::windowControl<QTabWidget>(w, "SSTab1")->isVisible());
        QVERIFY(test::windowControl<QGroupBox>(w, "frameSimpleScrSelect")->isVisible());
        // In simple mode all three run switches of the options frame are disabled.
        QVERIFY(!test::queueControl<QCheckBox>(w, "chkSaveAS")->isEnabled() &&
                !test::queueControl<QCheckBox>(w, "chkDelay")->isEnabled() &&
                !test::queueControl<QCheckBox>(w, "chkTestRun")->isEnabled());
        QMenu *wizards = w->menuByName(QStringLiteral("mnuScriptCreationWizards"));
        wizards->addAction(QStringLiteral("&Purge"));
        // The short wait and the event pass give any deferred visibility update a chance to run;
        // the wizards menu must still stay off the bar although it now has an item.
        QTest::qWait(1);
        QCoreApplication::processEvents();
        QVERIFY(!wizards->menuAction()->isVisible());
    }

    void addButtonsAppendInFileListOrder()
    {
        test::ScriptedPrompter p;
        auto w = makeWindow();
        QCOMPARE(test::fileList(w)->count(),
                 3); // the filter ignores case: a.dwg, b.dwg, C.DWG
        // Marks the queue as loaded from a list file; any addition should drop that mark, which
        // the button caption and the empty tooltip below show.
        w->queuePane()->setLoadedListMarks(QStringLiteral("Job.LST"));
        // Row 1 of the listed a.dwg, b.dwg, C.DWG is b.dwg, the entry expected in the queue.
        test::fileList(w)->item(1)->setSelected(true);
        QVERIFY(test::child<QPushButton>(w.get(), "cmdAddDwg")->isEnabled());
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddDwg"), Qt::LeftButton);
        QCOMPARE(w->queuePane()->queueEntries(), QStringList{file(QStringLiteral("b.dwg"))});
        QCOMPARE(test::child<QPushButton>(w.get(), "cmdFileList")->text(), QStringLiteral("File&Lists"));
        QVERIFY(test::queueList(w)->toolTip().isEmpty());
        // Add All appends all three listed files after what is already queued and keeps the second
        // b.dwg, so additions do not remove duplicates.
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddAll"), Qt::LeftButton);
        QCOMPARE(w->queuePane()->queueEntries(),
                 (QStringList{file(QStringLiteral("b.dwg")), file(QStringLiteral("a.dwg")),
                              file(QStringLiteral("b.dwg")), file(QStringLiteral("C.DWG"))}));
        // The label counts all four entries, the duplicate included.
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 4"));
        // No message at all was shown for these additions.
        QVERIFY(p.shown().isEmpty());
    }

    // Which after-add steps each addition runs and in which order, seen from the META scan and the
    // favourite-folder steps: was the queue sorted, were the loaded-list marks reset by then.
    void afterAddStepOrder_data()
    {
        // Each expected string lists the after-add steps seen, joined by a bar: meta when the META
        // scan is requested, fav when the folder is offered to favourites, end after the addition
        // returns, each with the sort and mark states at that moment.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected"); // the steps seen, each with sorted/marks-reset flags
        // Add --> asks for the favourite before the marks are reset, Add All after; + resets the
        // marks before the META scan; neither + nor a drop has a favourite step.
        QTest::newRow("Add -->") << "add"
                                 << "meta sorted=1 reset=0|fav reset=0|end reset=1";
        QTest::newRow("Add All") << "all"
                                 << "meta sorted=1 reset=0|fav reset=1|end reset=1";
        QTest::newRow("+") << "plus"
                           << "meta sorted=1 reset=1|end reset=1";
        QTest::newRow("drop") << "drop"
                              << "meta sorted=1 reset=0|end reset=1";
    }
    void afterAddStepOrder()
    {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        test::ScriptedPrompter p;
        // Automatic sort, an immediate META scan and favourite-folder adding are all switched on
        // before the window is built, so every optional step can appear.
        mainSettings().AutoSortEnabled = 1;
        mainSettings().AutoSortType = 1; // descending
        mainSettings().METAEnabled = 1;
        mainSettings().METAImmediate = 1;
        mainSettings().AutoADDFavorites = 1;
        auto w = makeWindow();
        w->show();
        QStringList seen;
        // Gives 1 once the FileLists caption is back, that is, once the loaded-list marks have
        // been reset.
        auto marksReset = [&] {
            return QString::number(test::queueControl<QPushButton>(w, "cmdFileList")->text() ==
                                   QStringLiteral("File&Lists"));
        };
        // Gives 1 only for more than one entry in descending order, so a queue of one entry reads
        // as not sorted.
        auto sorted = [&] {
            QStringList q = w->queuePane()->queueEntries();
            return QString::number(q.size() > 1 && q == sortedDescending(q));
        };
        // The META scan request must include a sort; each request records the queue's state at
        // that moment.
        connect(&w.app(), &Application::metaScanRequested, w.get(), [&](bool includeSort) {
            QVERIFY(includeSort);
            seen.append(QStringLiteral("meta sorted=") + sorted() + QStringLiteral(" reset=") + marksReset());
        });
        connect(w->queuePane(), &QueuePane::addDirToFavoritesRequested, w.get(),
                [&] { seen.append(QStringLiteral("fav reset=") + marksReset()); });
        // The marks are set just before the addition, so each reset flag shows whether the reset
        // had happened by that step.
        w->queuePane()->setLoadedListMarks(QStringLiteral("Job.LST"));
        if (how == QLatin1String("add")) {
            // All three listed files are selected, so Add --> adds as many files as Add All.
            test::fileList(w)->selectAll();
            QTest::mouseClick(test::queueControl<QPushButton>(w, "cmdAddDwg"), Qt::LeftButton);
        } else if (how == QLatin1String("all")) {
            QTest::mouseClick(test::queueControl<QPushButton>(w, "cmdAddAll"), Qt::LeftButton);
        } else if (how == QLatin1String("plus")) {
            // + ends with a count message, answered OK.
            p.expectMessage(vbOK);
            QTest::mouseClick(test::queueControl<QPushButton>(w, "cmdAddAllSub"), Qt::LeftButton);
        } else {
            w->queuePane()->List1_OLEDragDrop({file(QStringLiteral("a.dwg")), file(QStringLiteral("b.dwg"))});
        }
        // The last record is taken after the addition returns, when every row expects the marks to
        // be reset.
        seen.append(QStringLiteral("end reset=") + marksReset());
        QCOMPARE(seen.join(QLatin1Char('|')), expected);
        // Every scripted answer was used, so the expected message did appear.
        QVERIFY(p.allUsed());
    }

    void plusWalksSubFoldersAndGivesInputBack()
    {
        test::ScriptedPrompter p;
        // The count message that ends the walk is answered OK.
        p.expectMessage(vbOK);
        auto w = makeWindow();
        w->show();
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddAllSub"), Qt::LeftButton);
        // Five drawings: a, b and C at the top, d in sub and e in sub/deeper; the text files are
        // left out by the filter.
        QCOMPARE(p.last().text, QStringLiteral("5 Files Added to Queue."));
        QCOMPARE(p.last().title, QStringLiteral("Scan Complete"));
        QStringList q = w->queuePane()->queueEntries();
        QCOMPARE(q.size(), 5);
        QVERIFY(q.contains(file(QStringLiteral("sub")) + QDir::separator() + QStringLiteral("deeper") +
                           QDir::separator() + QStringLiteral("e.dwg")));
        // After the walk the window and its menu bar are enabled again, the scan window is hidden,
        // and no stop request is left over.
        QVERIFY(w->centralWidget()->isEnabled());
        QVERIFY(w->menuBar()->isEnabled());
        QVERIFY(!frmScanStop::instance()->isVisible());
        QVERIFY(!frmScanStop::instance()->stopRequested());
    }

    // A sub-folder the walk cannot read is named in the count message; a folder neither list can
    // read is named once. Permission bits do not stop the superuser, so this needs another user.
    void unreadableFoldersAreNamedOnce()
    {
        const QString locked = file(QStringLiteral("sub")) + QDir::separator() + QStringLiteral("deeper");
        // Takes every permission away from the deeper folder.
        QFile::setPermissions(locked, QFileDevice::Permissions());
        // Checks whether the folder can still be listed anyway, as it can be for the superuser.
        const bool stillReadable = QDir(locked).entryList(QDir::Files).contains(QStringLiteral("e.dwg"));
        if (stillReadable) {
            // Permissions are restored before skipping, so cleanup can delete the folder.
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("folders stay readable for this user");
        }
        test::ScriptedPrompter p;
        p.expectMessage(vbOK);
        auto w = makeWindow();
        w->show();
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddAllSub"), Qt::LeftButton);
        // e.dwg cannot be reached, so four files are counted, and the folder is named after a
        // blank line.
        QCOMPARE(p.last().text,
                 QStringLiteral("4 Files Added to Queue.\r\n\r\nThese folders could not be read:\r\n") + locked);
        p.clearShown();
        p.expectMessage(vbOK);
        // Opening the locked folder in the selector raises one message, not one for each list.
        w->fileSelector()->setDirPath(locked);
        QCOMPARE(p.shown().size(), 1);
        // Restored so the temporary folder can be removed.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A pipe named like a drawing is never queued, by "+" or by a drop; the message names it.
    void pipesAreNamedAndNeverQueued()
    {
        const QString pipe = file(QStringLiteral("sub")) + QDir::separator() + QStringLiteral("fifo.dwg");
        // makeFifo fails where named pipes cannot be made, and the test is then skipped.
        if (!test::makeFifo(pipe))
            QSKIP("no named pipes here");
        test::ScriptedPrompter p;
        p.expectMessage(vbOK);
        auto w = makeWindow();
        w->show();
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddAllSub"), Qt::LeftButton);
        // Five regular drawings are counted; the pipe, which the *.dwg filter matches, is listed
        // separately after the count.
        QCOMPARE(p.last().text, QStringLiteral("5 Files Added to Queue.\r\n\r\nThese are not regular files (pipes, "
                                               "devices or sockets) and were not added:\r\n") +
                                    pipe);
        QVERIFY(!w->queuePane()->queueEntries().contains(pipe));

        // Emptied so the drop's result can be compared as a whole.
        w->queuePane()->setQueueEntries({});
        p.expectMessage(vbOK);
        // The drop names the pipe in a message and queues only a.dwg.
        w->queuePane()->List1_OLEDragDrop({pipe, file(QStringLiteral("a.dwg"))});
        QCOMPARE(w->queuePane()->queueEntries(), QStringList{file(QStringLiteral("a.dwg"))});
        QVERIFY(p.last().text.endsWith(QStringLiteral(":\r\n") + pipe));
        QVERIFY(p.allUsed());
    }

    void walkHoldsTheWindowUntilItEnds()
    {
        auto w = makeWindow();
        w->show();
        // With *.txt the walk finds notes.txt and sub/x.txt; the call returns 2 but leaves the
        // walk open, with the scan window shown and the window disabled.
        const qsizetype added = w->queuePane()->walkFolderIntoQueue(m_dir, QStringLiteral("*.txt"));
        QCOMPARE(added, qsizetype(2));
        QVERIFY(frmScanStop::instance()->isVisible());
        QVERIFY(!w->centralWidget()->isEnabled());
        QVERIFY(!w->menuBar()->isEnabled());
        // Handlers refuse to edit the queue meanwhile.
        w->queuePane()->cmdRemoveAllDwg_Click();
        QCOMPARE(w->queuePane()->queueEntries().size(), 2);
        // Ending the walk gives the window back and hides the scan window.
        QVERIFY(w->queuePane()->endWalk());
        QVERIFY(w->centralWidget()->isEnabled());
        QVERIFY(!frmScanStop::instance()->isVisible());
    }

    void unsafeNamesAreRefusedAndNamed()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows file names cannot hold a double quote");
#endif
        // A double quote in a top-level name, and a tab in a name under sub.
        touch(file(QStringLiteral("bad\"name.dwg")));
        touch(file(QStringLiteral("sub/tab\tname.dwg")));
        test::ScriptedPrompter p;
        auto w = makeWindow();
        // The top-level list now holds four drawings, the quoted name among them.
        QCOMPARE(test::fileList(w)->count(), 4);
        p.expectMessage(vbOK);
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddAll"), Qt::LeftButton);
        // Add All queues the three plain drawings and names the refused one in its message.
        QCOMPARE(w->queuePane()->queueEntries().size(), 3);
        QVERIFY(p.last().text.contains(file(QStringLiteral("bad\"name.dwg"))));

        test::queueList(w)->clear();
        p.expectMessage(vbOK); // the count
        p.expectMessage(vbOK); // the refused entries
        // + walks the whole tree: the five plain drawings are added, then a second message lists
        // the two refused entries.
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddAllSub"), Qt::LeftButton);
        QCOMPARE(p.shown().at(p.shown().size() - 2).text, QStringLiteral("5 Files Added to Queue."));
        QVERIFY(p.last().text.startsWith(QStringLiteral("2 entries")));
        // A tab in a refused name is shown as <0x09>, not as a raw tab.
        QVERIFY(p.last().text.contains(QStringLiteral("tab<0x09>name.dwg")));
        QCOMPARE(w->queuePane()->queueEntries().size(), 5);
        QVERIFY(p.allUsed());
    }

    // Dropped items in their order: files matching the filter as they came, a folder walked with
    // the scan window, a ".txt" read as a list (its unsafe line refused and named); a ".csv" is
    // passed over. Then the control states, the automatic sort and the loaded-list marks.
    void dropOnTheQueue()
    {
        test::ScriptedPrompter p;
        auto w = makeWindow();
        w->show();
        const QString list = file(QStringLiteral("list.txt"));
        {
            QFile f(list);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The list's lines: a quoted Windows path, a path holding a double quote, a UNC path
            // and a POSIX absolute path, each ending in CRLF.
            f.write("\"C:\\JOB\\Q.dwg\"\r\nC:\\JOB\\bad\"q.dwg\r\n\\\\srv\\x.dwg\r\n/abs/p.dwg\r\n");
        }
        // A .csv file is passed over by the drop.
        touch(file(QStringLiteral("table.csv")));
        w->queuePane()->setLoadedListMarks(QStringLiteral("Job.LST"));
        p.expectMessage(vbOK); // the refused line
        // Two files, a folder, the .csv file and the list, in that order; both b.dwg and B.DWG are
        // queued as they were given.
        w->queuePane()->List1_OLEDragDrop({file(QStringLiteral("b.dwg")), file(QStringLiteral("B.DWG")),
                                           file(QStringLiteral("sub")), file(QStringLiteral("table.csv")), list});
        // The folder's drawings take the folder's place, and the list's accepted lines follow; the
        // quotes around Q.dwg are gone, and the line with the double quote is refused.
        QStringList expected{file(QStringLiteral("b.dwg")), file(QStringLiteral("B.DWG")),
                             file(QStringLiteral("sub")) + QDir::separator() + QStringLiteral("d.dwg"),
                             file(QStringLiteral("sub")) + QDir::separator() + QStringLiteral("deeper") +
                                 QDir::separator() + QStringLiteral("e.dwg"),
                             QStringLiteral("C:\\JOB\\Q.dwg")};
#ifndef Q_OS_WIN
        // /abs/p.dwg is expected only on systems other than Windows.
        expected.append(QStringLiteral("/abs/p.dwg"));
#endif
        QCOMPARE(w->queuePane()->queueEntries(), expected);
        QVERIFY(p.last().text.contains(QStringLiteral("C:\\JOB\\bad\"q.dwg")));
        QVERIFY(p.allUsed());
        // The walk showed its count in the scan window and gave the window back.
        QCOMPARE(frmScanStop::instance()->lblScanned->text(), QStringLiteral("2 files found"));
        QVERIFY(!frmScanStop::instance()->isVisible());
        QVERIFY(w->centralWidget()->isEnabled());
        // The label counts the queue as built, whichever platform's list applies.
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(),
                 QStringLiteral("Queue = %1").arg(expected.size()));
        QCOMPARE(test::child<QPushButton>(w.get(), "cmdFileList")->text(), QStringLiteral("File&Lists"));
        QVERIFY(test::queueList(w)->toolTip().isEmpty());

        // With "*.*" a ".txt" is an entry itself; the automatic sort follows a drop that added nothing.
        // Drawings at the root of the list's drive ("/" or "C:\\"), sorted before and after it.
        const QString root = list.left(pathRootLength(list));
        // first and last sit at the root of the list's drive, whose length pathRootLength gives.
        const QString first = root + QStringLiteral("a.dwg"), last = root + QStringLiteral("z.dwg");
        test::selectorControl<QLineEdit>(w, "tbDWGFilter")->setText(QStringLiteral("*.*"));
        // Out of order on purpose; the sort after the next drop must put them right.
        w->queuePane()->setQueueEntries({last, first});
        mainSettings().AutoSortEnabled = 1;
        // AutoSortType 0 sorts ascending, where 1 sorts descending.
        mainSettings().AutoSortType = 0;
        // A missing folder adds nothing, yet the automatic sort still runs, giving first, then
        // last.
        w->queuePane()->List1_OLEDragDrop({root + QDir::toNativeSeparators(QStringLiteral("no/such/folder/"))});
        QCOMPARE(w->queuePane()->queueEntries(), (QStringList{first, last}));
        w->queuePane()->List1_OLEDragDrop({list});
        // With *.* the list file is queued as an entry itself; ascending order puts it between the
        // root's a.dwg and z.dwg, given that its path after the root sorts between those names.
        QCOMPARE(w->queuePane()->queueEntries(), (QStringList{first, list, last}));

        // Under a running walk a drop changes nothing.
        w->queuePane()->walkFolderIntoQueue(file(QStringLiteral("sub")), QStringLiteral("*.txt"));
        const qsizetype before = test::queueList(w)->count();
        w->queuePane()->List1_OLEDragDrop({file(QStringLiteral("a.dwg"))});
        QCOMPARE(test::queueList(w)->count(), before);
        // The walk is closed so cleanup starts from a free window.
        QVERIFY(w->queuePane()->endWalk());
    }

    // The list takes dragged files as a copy and refuses data without files.
    void dropThroughTheList()
    {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Drag events go to the list's viewport, the widget that receives them in an item view.
        QWidget *target = test::queueList(w)->viewport();
        const QPoint at = target->rect().center();

        QMimeData text;
        text.setText(QStringLiteral("C:\\a.dwg"));
        // Plain text without file URLs is refused at drag enter.
        QDragEnterEvent refused(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(m_drawings->filePath(QStringLiteral("a.dwg"))),
                       QUrl::fromLocalFile(m_drawings->filePath(QStringLiteral("C.DWG")))});
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        // The drop offers copy or move, and the list settles on copy, so the source keeps its
        // files.
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // QTRY gives the entries time to arrive after the drop event returns.
        QTRY_COMPARE(w->queuePane()->queueEntries(),
                     (QStringList{file(QStringLiteral("a.dwg")), file(QStringLiteral("C.DWG"))}));
    }

    // A source that offers only a move would be told of a move, whatever the target sets, and may
    // then delete the originals: the queue and the folder list refuse its drag and its drop.
    void moveOnlyDragIsRefused_data()
    {
        QTest::addColumn<bool>("onFolderList");
        QTest::newRow("queue") << false;
        QTest::newRow("folder list") << true;
    }
    void moveOnlyDragIsRefused()
    {
        QFETCH(bool, onFolderList);
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *folders = test::selectorControl<DirListBox>(w, "Dir1");
        // The queue gets a file to drop, the folder list a folder.
        QWidget *target = onFolderList ? folders->viewport() : test::queueList(w)->viewport();
        const QPoint at = target->rect().center();
        const QString sub = file(QStringLiteral("sub"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(onFolderList ? sub : file(QStringLiteral("a.dwg")))});

        // Only a move is offered, and the enter, move and drop events are each refused in turn.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(!enter.isAccepted());
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QVERIFY(!move.isAccepted());
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QVERIFY(!drop.isAccepted());
        // Runs any queued work from the events before checking that nothing changed.
        QCoreApplication::processEvents();
        QVERIFY(w->queuePane()->queueEntries().isEmpty());
        QCOMPARE(folders->path(), m_dir);
        QVERIFY(QFileInfo::exists(file(QStringLiteral("a.dwg"))));

        // Offered both, the same drag is taken as a copy.
        QDragEnterEvent enterBoth(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enterBoth);
        QVERIFY(enterBoth.isAccepted());
        QDropEvent both(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &both);
        QVERIFY(both.isAccepted());
        QCOMPARE(both.dropAction(), Qt::CopyAction);
        // The folder list opens the dropped folder; the queue takes the file.
        if (onFolderList)
            QTRY_COMPARE(folders->path(), sub);
        else
            QTRY_COMPARE(w->queuePane()->queueEntries(), QStringList{file(QStringLiteral("a.dwg"))});
    }

    // No wheel turned over a combo box of the window picks an entry: not the drive list, not the
    // SAVEAS output format, whose typed text stays.
    void wheelOverComboBoxesPicksNothing()
    {
        auto w = makeWindow();
        // The SAVEAS page is built first, because its format box exists only after that.
        w->saveAsTab()->build();
        auto *formats = test::child<QComboBox>(w->saveAsTab(), "cmbOutFormat");
        // More than two entries, so a wheel that stepped through them would change the choice.
        QVERIFY(formats->count() > 2);
        // Typed text that matches no entry is what a wheel would replace.
        formats->setEditText(QStringLiteral("typed format"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The helper returns how many combo boxes it turned the wheel over: at least the drive
        // list and the format box.
        QVERIFY(test::turnWheelOverEveryComboBox(w.get()) >= 2);
        QCOMPARE(formats->currentText(), QStringLiteral("typed format"));
        // A picked index must also survive the wheel.
        formats->setCurrentIndex(1);
        QVERIFY(test::turnWheelOverEveryComboBox(w.get()) >= 2);
        QCOMPARE(formats->currentIndex(), 1);
    }

    // No text box of the window takes files (a file manager would be told of a move and could delete
    // them, and the box would hold "file:///" names), and none takes text from a source that offers
    // only a move; a copy of text is still taken.
    void textBoxesRefuseFilesAndMoves()
    {
        auto w = makeWindow();
        // Both lazy pages are built so that their text boxes are in the tree and get checked.
        w->saveAsTab()->build();
        w->batchFlowTab()->build();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(file(QStringLiteral("a.dwg")))});
        files.setText(files.urls().first().toString());
        QMimeData text;
        text.setText(QStringLiteral("DROPPED"));
        // Sends enter, move and drop at the widget's centre, and returns true only if all three
        // were refused.
        const auto refuses = [](QWidget *target, QMimeData *data, Qt::DropActions offered) {
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
            QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            return !enter.isAccepted() && !move.isAccepted() && !drop.isAccepted();
        };
        QStringList boxes;
        // Every descendant is tried; plain text editors receive drops on their viewport, line
        // edits on themselves.
        for (QWidget *box : w->findChildren<QWidget *>()) {
            auto *plain = qobject_cast<QPlainTextEdit *>(box);
            auto *line = qobject_cast<QLineEdit *>(box);
            if (!plain && !line)
                continue;
            QWidget *target = plain ? plain->viewport() : box;
            const QString before = plain ? plain->toPlainText() : line->text();
            QVERIFY2(refuses(target, &files, Qt::CopyAction | Qt::MoveAction), qPrintable(box->objectName()));
            QVERIFY2(refuses(target, &text, Qt::MoveAction), qPrintable(box->objectName()));
            // The box's text is unchanged after both attempts.
            QCOMPARE(plain ? plain->toPlainText() : line->text(), before);
            boxes << box->objectName();
        }
        // These boxes must be among those checked, so the loop cannot pass by finding none.
        for (const char *name :
             {"Text1", "Text2", "scrFilter", "tbPrefix", "tbSpecFolder", "tbPreBatch", "tbDWGFilter"})
            QVERIFY2(boxes.contains(QLatin1String(name)), name);
        // The dragged file is still in place.
        QVERIFY(QFileInfo::exists(file(QStringLiteral("a.dwg"))));

        // The script's name box takes a copy of a text.
        QWidget *name = test::child<QLineEdit>(w.get(), "Text2");
        QDragEnterEvent copy(name->rect().center(), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton,
                             Qt::NoModifier);
        QCoreApplication::sendEvent(name, &copy);
        QVERIFY(copy.isAccepted());
        QCOMPARE(copy.dropAction(), Qt::CopyAction);
    }

    void removeClearAndUnselected()
    {
        test::ScriptedPrompter p;
        auto w = makeWindow();
        // Six one-letter entries; rows 1 and 4 are b and e.
        w->queuePane()->setQueueEntries(letters("abcdef"));
        test::queueList(w)->setSelected(1, true);
        test::queueList(w)->setSelected(4, true);
        QVERIFY(test::child<QPushButton>(w.get(), "cmdRemoveDwg")->isEnabled());
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdRemoveDwg"), Qt::LeftButton);
        // Both are removed at once, leaving a, c, d, f.
        QCOMPARE(w->queuePane()->queueEntries(), letters("acdf"));
        // Nothing stays selected after the removal, so the button goes off.
        QVERIFY(!test::child<QPushButton>(w.get(), "cmdRemoveDwg")->isEnabled());

        // Unselected with nothing selected asks first (default No).
        p.expectMessage(vbNo);
        // With nothing selected, removing the unselected would empty the queue; the No answer
        // keeps every entry.
        w->queuePane()->RemoveUnselectedFiles();
        QVERIFY(p.last().style & vbDefaultButton2);
        QCOMPARE(w->queuePane()->queueEntries(), letters("acdf"));
        // Rows 2 and 3 are d and f; triggering the menu item then removes a and c.
        test::queueList(w)->setSelected(2, true);
        test::queueList(w)->setSelected(3, true);
        QVERIFY(test::triggerAction(w.get(), "mnuRemoveUnselectedFiles"));
        QCOMPARE(w->queuePane()->queueEntries(), letters("df"));
        QCOMPARE(test::queueList(w)->selectedCount(),
                 qsizetype(2)); // what stays was selected

        // Answering No to the clear question keeps both the entries and the selection.
        p.expectMessage(vbNo);
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdRemoveAllDwg"), Qt::LeftButton);
        QCOMPARE(p.last().text, QStringLiteral("Are you sure you want to clear the File Queue?"));
        QCOMPARE(p.last().title, QStringLiteral("Sure?"));
        QCOMPARE(test::queueList(w)->selectedCount(), qsizetype(2));
        p.expectMessage(vbYes);
        // Yes clears the queue, and the controls that need entries go off.
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdRemoveAllDwg"), Qt::LeftButton);
        QCOMPARE(test::queueList(w)->count(), qsizetype(0));
        QVERIFY(!test::child<QPushButton>(w.get(), "cmdRemoveAllDwg")->isEnabled());
        QVERIFY(!test::findAction(w.get(), "mnuRemoveDuplicates")->isEnabled());
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 0"));
    }

    void moveButtonsMoveTheLowerRun()
    {
        auto w = makeWindow();
        // Eight entries a to h with b, c and f, g selected, which makes two runs.
        w->queuePane()->setQueueEntries(letters("abcdefgh"));
        for (int r : {1, 2, 5, 6})
            test::queueList(w)->setSelected(r, true);
        // Up moves only the lower run: f and g pass over e, giving a b c d f g e h, with the run
        // now at rows 4 and 5 and the current row on e at 6.
        QTest::mouseClick(test::child<QPushButton>(w.get(), "Command3"), Qt::LeftButton);
        QCOMPARE(w->queuePane()->queueEntries(), letters("abcdfgeh"));
        QCOMPARE(test::queueList(w)->currentRow(), qsizetype(6));
        QCOMPARE(test::queueList(w)->selectedRows(), (QList<qsizetype>{1, 2, 4, 5}));
        QTest::mouseClick(test::child<QPushButton>(w.get(), "Command3"),
                          Qt::LeftButton); // the run now touches the upper one
        // f and g pass d as well and now touch b and c.
        QCOMPARE(w->queuePane()->queueEntries(), letters("abcfgdeh"));
        // d, the entry just below the joined run, moves up to row 1.
        QTest::mouseClick(test::child<QPushButton>(w.get(), "Command4"), Qt::LeftButton);
        QCOMPARE(w->queuePane()->queueEntries(), letters("adbcfgeh")); // the four selected moved down as one run
        // A move takes an entry out and puts it back: the count shown stays the queue's.
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 8"));
    }

    void sortMenusReorderAndClearSelection()
    {
        auto w = makeWindow();
        // Three names whose numeric order differs from plain text order: SHEET9 comes before
        // SHEET10 only when the numbers are compared by value.
        w->queuePane()->setQueueEntries({QStringLiteral("C:\\JOB\\SHEET10.DWG"), QStringLiteral("C:\\JOB\\SHEET9.DWG"),
                                         QStringLiteral("C:\\JOB\\A.DWG")});
        test::queueList(w)->setSelected(0, true);
        // Smart sort gives A, SHEET9, SHEET10, clears the selection and leaves the status label at
        // Ready.
        QVERIFY(test::triggerAction(w.get(), "mnuSmartSort2"));
        QCOMPARE(w->queuePane()->queueEntries(),
                 (QStringList{QStringLiteral("C:\\JOB\\A.DWG"), QStringLiteral("C:\\JOB\\SHEET9.DWG"),
                              QStringLiteral("C:\\JOB\\SHEET10.DWG")}));
        QCOMPARE(test::queueList(w)->selectedCount(), qsizetype(0));
        QCOMPARE(test::windowControl<QLabel>(w, "lblUpdate")->text(), QStringLiteral("Ready"));
        // Plain ascending compares character by character, which puts SHEET10 before SHEET9, so it
        // is second.
        QVERIFY(test::triggerAction(w.get(), "mnuAscending2"));
        QCOMPARE(w->queuePane()->queueEntries().at(1), QStringLiteral("C:\\JOB\\SHEET10.DWG"));
        // Reversing A, SHEET10, SHEET9 puts SHEET9 first.
        QVERIFY(test::triggerAction(w.get(), "mnuReverseOrder2"));
        QCOMPARE(w->queuePane()->queueEntries().at(0), QStringLiteral("C:\\JOB\\SHEET9.DWG"));

        // The automatic sort after an addition.
        mainSettings().AutoSortEnabled = 1;
        mainSettings().AutoSortType = 1;
        test::queueList(w)->clear();
        // Add All with descending sort gives C.DWG, b.dwg, a.dwg, so case is ignored; by character
        // codes the capital C would come last.
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdAddAll"), Qt::LeftButton);
        QCOMPARE(
            w->queuePane()->queueEntries(),
            (QStringList{file(QStringLiteral("C.DWG")), file(QStringLiteral("b.dwg")), file(QStringLiteral("a.dwg"))}));
    }

    void caseAndDuplicatesRespectTheFileSystem()
    {
        test::ScriptedPrompter p;
        auto w = makeWindow();
        // Two names that differ only in case, then a repeat of the first.
        const QStringList q{QStringLiteral("/j/A.dwg"), QStringLiteral("/j/a.dwg"), QStringLiteral("/j/A.dwg")};
        w->queuePane()->setQueueEntries(q);
        // The refresh enables upper case because the queue has entries.
        w->RefreshQueueControls();
        QVERIFY(test::findAction(w.get(), "mnuQueueUpperCase")->isEnabled());
        // On a file system that tells case apart, A.dwg and a.dwg name different files.
        if (pathCaseSensitivity() == Qt::CaseSensitive) {
            // Upper case would merge them, so the program asks first with No as the default; No
            // leaves the queue as it was.
            p.expectMessage(vbNo);
            QVERIFY(test::triggerAction(w.get(), "mnuQueueUpperCase"));
            QVERIFY(p.last().style & vbDefaultButton2);
            QCOMPARE(w->queuePane()->queueEntries(), q);
            p.expectMessage(vbOK);
            // One exact repeat goes; the earlier A.dwg is the one removed, leaving a.dwg, A.dwg.
            QVERIFY(test::triggerAction(w.get(), "mnuRemoveDuplicates"));
            QCOMPARE(p.last().text, QStringLiteral("1 Duplicate Items Removed "));
            QCOMPARE(w->queuePane()->queueEntries(),
                     (QStringList{QStringLiteral("/j/a.dwg"), QStringLiteral("/j/A.dwg")}));
            // The lower-case question that follows is answered Yes.
            p.expectMessage(vbYes);
        } else {
            // Ignoring case, all three name one file, so two go and only A.dwg stays.
            p.expectMessage(vbOK);
            QVERIFY(test::triggerAction(w.get(), "mnuRemoveDuplicates"));
            QCOMPARE(w->queuePane()->queueEntries(), QStringList{QStringLiteral("/j/A.dwg")});
        }
        // Lower case turns A.dwg into a.dwg on either kind of file system.
        QVERIFY(test::triggerAction(w.get(), "mnuQueueLowerCase"));
        QVERIFY(w->queuePane()->queueEntries().contains(QStringLiteral("/j/a.dwg")));
        QVERIFY(!w->queuePane()->queueEntries().contains(QStringLiteral("/j/A.dwg")));
        QVERIFY(p.allUsed());
    }

    void controlStatesFollowScriptAndReadOnly()
    {
        auto w = makeWindow();
        // The script pane's own controls, installed with the window.
        auto *text1 = w->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        auto *ro = w->findChild<QCheckBox *>(QStringLiteral("chkReadOnly"));
        auto *save = test::child<QPushButton>(w.get(), "cmdSAVESCR");
        QVERIFY(text1 && ro);

        w->queuePane()->addToQueue({file(QStringLiteral("a.dwg"))});
        w->RefreshQueueControls();
        QVERIFY(
            !test::child<QPushButton>(w.get(), "Command1_Compile")->isEnabled()); // empty script: the buttons stay off
        // Script text plus a queued file enables both Create buttons and saving.
        text1->setPlainText(QStringLiteral("ZOOM E"));
        w->RefreshQueueControls();
        QVERIFY(test::child<QPushButton>(w.get(), "Command1_Compile")->isEnabled());
        QVERIFY(test::child<QPushButton>(w.get(), "cmdCreateAndRun")->isEnabled());
        QVERIFY(save->isEnabled());
        // Ticking read-only turns saving off at the next refresh.
        ro->setChecked(true);
        w->RefreshQueueControls();
        QVERIFY(!save->isEnabled());
        // Text files only enable nothing missing; the rule skips absent controls quietly.
        w->queuePane()->setQueueEntries({QStringLiteral("/x/a.TXT"), QStringLiteral("/x/b.csv")});
        // A refresh over a queue of only .txt and .csv entries must finish and still update the
        // count.
        w->RefreshQueueControls();
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 2"));
    }

    // The queue's count of text-file entries (one of the control-state inputs) follows every kind
    // of change, as a count over the whole list would.
    void queueModelCountsTextFileEntries()
    {
        QueueModel m;
        // Returns the model's kept count only when it equals a fresh count over all entries, and
        // -1 otherwise, so any drift fails the comparison.
        const auto counted = [&m] {
            const qsizetype kept = m.textFileEntries();
            return kept == countTextFileEntries(m.entries()) ? kept : -1;
        };
        QCOMPARE(counted(), 0);
        // .TXT and .csv count, whatever their case, and .dwg does not: 2.
        m.setEntries({QStringLiteral("/x/a.TXT"), QStringLiteral("/x/b.dwg"), QStringLiteral("/x/c.csv")});
        QCOMPARE(counted(), 2);
        m.append(QStringLiteral("/x/d.txt"));
        QCOMPARE(counted(), 3);
        // f.Csv counts too, e.dwg does not.
        m.append(QStringList{QStringLiteral("/x/e.dwg"), QStringLiteral("/x/f.Csv")});
        QCOMPARE(counted(), 4);
        // After inserting at 0 the list reads g, a, b, c, and so on, so row 1 is a.TXT for the
        // next step.
        m.insert(0, QStringLiteral("/x/g.txt"));
        QCOMPARE(counted(), 5);
        m.removeAt(1); // a.TXT
        QCOMPARE(counted(), 4);
        m.removeAt(1); // b.dwg
        QCOMPARE(counted(), 4);
        // Clearing drops the count to zero.
        m.clear();
        QCOMPARE(counted(), 0);
        m.append(QStringLiteral("/x/h.csv"));
        QCOMPARE(counted(), 1);
    }

    // Every control the state rule sets is a control of the assembled window, but for those of
    // features the program does not have yet (each leaves the list with its feature).
    void controlStateNamesExistInTheWindow()
    {
        auto w = makeWindow();
        QStringList names;
        // Three queue sizes, three selection and listed counts, and both script states give 18
        // input sets.
        for (qsizetype n : {0, 1, 3})
            for (qsizetype k : {0, 1, 2})
                for (bool scriptEmpty : {true, false}) {
                    QueueControlInputs in;
                    in.entries = n;
                    // The selected count is capped at the queue size.
                    in.selected = std::min(k, n);
                    in.filesListed = k;
                    in.scriptEmpty = scriptEmpty;
                    // At size 3 every entry is a text file; at the other sizes none is.
                    in.textFileEntries = n == 3 ? 3 : 0;
                    // The menu items taken into account come from the window itself.
                    in.queueItems = w->queueControlInputs().queueItems;
                    // Collects each distinct control name that any state set mentions.
                    for (const auto &entry : computeQueueControlStates(in).enabled)
                        if (!names.contains(entry.first))
                            names.append(entry.first);
                }
        // Names the rule sets for which the window has no control.
        QStringList missing = w->missingControlNames(names);
        missing.sort();
        // The names expected to be missing, one for each feature not yet in the window; the list
        // is empty, so every name must resolve.
        QStringList notYetBuilt;
        QCOMPARE(missing, notYetBuilt);
    }

    // An item another part adds follows what it declared, whatever its name: a selection, exactly
    // one selected entry, entries (a submenu as an item), or the switching of "<-- Remove".
    void itemTraitsGovernItemsOfAnyName()
    {
        auto w = makeWindow();
        // The items go into the queue's pop-up menu, each with a trait instead of a known name.
        QMenu *popup = w->menu(MainMenu::QueuePopup);
        QAction *any = w->addMenuItem(popup, QStringLiteral("xAny"), QStringLiteral("A"), ItemTrait::NeedsSelection);
        // Placed before mnuSort, and enabled only with exactly one selected entry.
        QAction *one = w->addMenuItem(MainMenu::QueuePopup, QStringLiteral("xOne"), QStringLiteral("O"),
                                      QStringLiteral("mnuSort"), ItemTrait::NeedsSingleSelection);
        QMenu *sub = w->addSubMenu(popup, QStringLiteral("xSub"), QStringLiteral("S"), ItemTrait::NeedsQueue);
        QAction *inSub = w->addMenuItem(sub, QStringLiteral("xInSub"), QStringLiteral("I"), ItemTrait::NeedsSelection);
        QAction *command =
            w->addMenuItem(popup, QStringLiteral("xCommand"), QStringLiteral("C"), ItemTrait::SelectionCommand);
        QCOMPARE(sub->objectName(), QStringLiteral("xSub"));

        QueueListView *list = test::queueList(w);
        auto *remove = test::queueControl<QPushButton>(w, "cmdRemoveDwg");
        w->queuePane()->addToQueue({file(QStringLiteral("a.dwg")), file(QStringLiteral("b.dwg"))});
        // Sets a selection, refreshes, and reads the five items as digits in the order any, one,
        // sub, inSub, command.
        const auto states = [&](std::initializer_list<int> rows) {
            list->clearSelection();
            for (int r : rows)
                list->setSelected(r, true);
            w->RefreshQueueControls();
            return QString::number(any->isEnabled()) + QString::number(one->isEnabled()) +
                   QString::number(sub->menuAction()->isEnabled()) + QString::number(inSub->isEnabled()) +
                   QString::number(command->isEnabled());
        };
        // Two entries and nothing selected: the submenu needs only entries and the selection
        // command stays on, while the other three are off.
        QCOMPARE(states({}), QStringLiteral("00101"));
        // One selected entry turns all five on.
        QCOMPARE(states({1}), QStringLiteral("11111"));
        // Two selected entries turn off only the single-selection item.
        QCOMPARE(states({0, 1}), QStringLiteral("10111"));
        // After a composition the selection commands wait for the next click.
        w->disableSelectionCommands();
        QVERIFY(!command->isEnabled() && !remove->isEnabled());
        // The next refresh with a selection turns them back on.
        QCOMPARE(states({0}), QStringLiteral("11111"));
        // A removal that leaves nothing selected switches them off with "<-- Remove".
        remove->click();
        QVERIFY(!command->isEnabled() && !remove->isEnabled());
        w->queuePane()->setQueueEntries({});
        // With an empty queue all five go off, the selection command included.
        QCOMPARE(states({}), QStringLiteral("00000"));
    }

    // The table finds controls by name: a menu's name sets its entry, an item's name its action,
    // a widget's name the widget. A name shared by several stands for the menu before the item
    // before the widget; a control deleted since is passed over.
    void controlStateTableByName()
    {
        // A bare tree: a button and a menu share one name, an action and a button share another,
        // and one button is deleted after the table has resolved the names.
        QWidget root;
        auto *button = new QPushButton(&root);
        button->setObjectName(QStringLiteral("shared"));
        auto *menu = new QMenu(&root);
        menu->setObjectName(QStringLiteral("shared"));
        QAction *item = menu->addAction(QStringLiteral("Item"));
        item->setObjectName(QStringLiteral("item"));
        auto *sameAsItem = new QPushButton(&root);
        sameAsItem->setObjectName(QStringLiteral("item"));
        auto *gone = new QPushButton(&root);
        gone->setObjectName(QStringLiteral("gone"));
        ControlStateTable table;
        // The names are resolved against root before gone is deleted.
        table.resolve(&root);
        delete gone;
        // apply returns only names it never found; gone was found when the names were resolved, so
        // it is passed over without being reported.
        const QStringList missing = table.apply({{QStringLiteral("shared"), false},
                                                 {QStringLiteral("item"), false},
                                                 {QStringLiteral("gone"), false},
                                                 {QStringLiteral("none"), false}});
        QCOMPARE(missing, QStringList{QStringLiteral("none")});
        // shared reaches the menu's entry, not the button.
        QVERIFY(!menu->menuAction()->isEnabled() && button->isEnabled());
        // item reaches the action, not the button.
        QVERIFY(!item->isEnabled() && sameAsItem->isEnabled());
        // setEnabled by name follows the same order of precedence.
        table.setEnabled(QStringLiteral("shared"), true);
        QVERIFY(menu->menuAction()->isEnabled());
    }

    void queueTakesMoreThan32767Entries()
    {
        auto w = makeWindow();
        QStringList many;
        // 40000 entries, above 32767, the largest signed 16-bit value.
        for (int i = 0; i < 40000; ++i)
            many.append(QStringLiteral("/big/%1.dwg").arg(i));
        // addToQueue returns how many entries it added.
        QCOMPARE(w->queuePane()->addToQueue(many), qsizetype(40000));
        // Selects every row at once, so the removal below empties the whole queue.
        test::queueList(w)->selectRange(0, 39999);
        w->RefreshQueueControls();
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesInQueue")->text(), QStringLiteral("Queue = 40000"));
        QCOMPARE(test::queueList(w)->selectedCount(), qsizetype(40000));
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdRemoveDwg"), Qt::LeftButton);
        QCOMPARE(test::queueList(w)->count(), qsizetype(0));
    }

    void longEntriesScrollSideways()
    {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // One short entry needs no sideways scrolling.
        w->queuePane()->addToQueue({QStringLiteral("/short.dwg")});
        QCoreApplication::processEvents();
        QCOMPARE(test::queueList(w)->horizontalScrollBar()->maximum(), 0);
        // A 400-character name is wider than the list, so a horizontal range appears once the
        // layout catches up, which QTRY waits for.
        w->queuePane()->addToQueue({QStringLiteral("/") + QString(400, QLatin1Char('x')) + QStringLiteral(".dwg")});
        QTRY_VERIFY(test::queueList(w)->horizontalScrollBar()->maximum() > 0);
    }

    void filterKeepsPatternAndAddAllState()
    {
        auto w = makeWindow();
        // The filter box writes the pattern into the settings as the text changes.
        test::selectorControl<QLineEdit>(w, "tbDWGFilter")->setText(QStringLiteral("*.txt"));
        QCOMPARE(mainSettings().DWGPattern, QStringLiteral("*.txt"));
        QCOMPARE(test::fileList(w)->count(), 1); // read at once
        // One file is listed, so Add All is on.
        QVERIFY(test::child<QPushButton>(w.get(), "cmdAddAll")->isEnabled());
        test::selectorControl<QLineEdit>(w, "tbDWGFilter")->setText(QStringLiteral("*.none"));
        // No file matches, so Add All goes off.
        QVERIFY(!test::child<QPushButton>(w.get(), "cmdAddAll")->isEnabled());
        // Patterns separated by a semicolon combine: notes.txt plus the three drawings makes four.
        test::selectorControl<QLineEdit>(w, "tbDWGFilter")->setText(QStringLiteral("*.txt;*.dwg"));
        QCOMPARE(test::fileList(w)->count(), 4);
    }

    void folderChangesFollowAndDropsMoveOnlyToFolders()
    {
        auto w = makeWindow();
        // Counts drawingFolderChanged signals.
        QSignalSpy followed(w->fileSelector(), &FileSelectorPane::drawingFolderChanged);
        const QString sub = file(QStringLiteral("sub"));
        w->fileSelector()->Dir1_OLEDragDrop(file(QStringLiteral("a.dwg"))); // a file: nothing moves
        QCOMPARE(test::selectorControl<DirListBox>(w, "Dir1")->path(), m_dir);
        // Dropping the sub folder moves both the folder list and the file list there; only d.dwg
        // matches, since e.dwg is one level deeper.
        w->fileSelector()->Dir1_OLEDragDrop(sub);
        QCOMPARE(test::selectorControl<DirListBox>(w, "Dir1")->path(), sub);
        QCOMPARE(test::fileList(w)->path(), sub);
        QCOMPARE(test::fileList(w)->count(), 1);
        // One folder change, one signal.
        QCOMPARE(followed.count(), 1);
        // A missing folder is refused, and the list stays in sub.
        QVERIFY(!w->fileSelector()->setDirPath(file(QStringLiteral("missing"))));
        QCOMPARE(test::selectorControl<DirListBox>(w, "Dir1")->path(), sub);
    }

    // Typing in the folder list selects the next folder starting with what was typed (ignoring case),
    // the same key again the one after it; nothing is opened until Enter.
    void folderListTypeAhead()
    {
        // Four more folders beside sub, for the type-ahead search.
        for (const char *n : {"Archive", "Drafts", "drawings", "Plans"})
            QVERIFY(QDir(m_dir).mkpath(QLatin1String(n)));
        DirListBox list;
        QVERIFY(list.setPath(m_dir));
        // The entry text is trimmed before comparing, so padding in the list's text does not
        // matter.
        const auto selected = [&list] { return list.currentItem() ? list.currentItem()->text().trimmed() : QString(); };
        // Waits longer than the keyboard input interval, so the next key starts a new search
        // instead of extending the last one.
        const auto pause = [] { QTest::qWait(QApplication::keyboardInputInterval() + 100); };
        // d picks Drafts, the first folder that starts with it.
        QTest::keyClicks(&list, QStringLiteral("d"));
        QCOMPARE(selected(), QStringLiteral("Drafts"));
        // The same key again steps on to the next match, drawings.
        QTest::keyClicks(&list, QStringLiteral("d"));
        QCOMPARE(selected(), QStringLiteral("drawings"));
        pause();
        // Several letters typed quickly form one prefix: DRAF picks Drafts, case ignored.
        QTest::keyClicks(&list, QStringLiteral("DRAF"));
        QCOMPARE(selected(), QStringLiteral("Drafts"));
        pause();
        QTest::keyClicks(&list, QStringLiteral("p"));
        QCOMPARE(selected(), QStringLiteral("Plans"));
        pause();
        QTest::keyClicks(&list, QStringLiteral("z")); // no such folder: the selection stays
        QCOMPARE(selected(), QStringLiteral("Plans"));
        // Selecting is not opening, so the list's path is unchanged.
        QCOMPARE(list.path(), m_dir);
        // Enter opens the selected folder.
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.path(), file(QStringLiteral("Plans")));
    }

    void unreadyDriveGoesBackToTheFolderBefore()
    {
        test::ScriptedPrompter p;
        auto w = makeWindow();
        // Remembers the drive shown before the change.
        const QString before = test::selectorControl<DriveListBox>(w, "Drive1")->drive();
        w->fileSelector()->setDirPath(file(QStringLiteral("sub")));
        p.expectMessage(vbOK);
        // Adds a drive entry whose folder does not exist, then picks it.
        test::selectorControl<DriveListBox>(w, "Drive1")
            ->addItem(QStringLiteral("gone"), QStringLiteral("/no/such/volume"));
        test::selectorControl<DriveListBox>(w, "Drive1")
            ->setCurrentIndex(test::selectorControl<DriveListBox>(w, "Drive1")->count() - 1);
        // The warning appears, then the drive and the folder go back to what they were.
        QCOMPARE(p.last().text, QStringLiteral("That Drive is not responding...\rPlease select another drive!"));
        QCOMPARE(p.last().title, QStringLiteral("Tessaline Alert"));
        QCOMPARE(test::selectorControl<DriveListBox>(w, "Drive1")->drive(), before);
        QCOMPARE(test::selectorControl<DirListBox>(w, "Dir1")->path(), file(QStringLiteral("sub")));
        QVERIFY(p.allUsed());
    }

    void wideBrowserMovesTheMainFolderList()
    {
        auto w = makeWindow();
        const QString sub = file(QStringLiteral("sub"));
        QString shownAtOpening;
        // The click opens the browser and returns only once the browser has closed, so these
        // checks run from a zero-delay timer that fires while the browser is open.
        QTimer::singleShot(0, w.get(), [&] {
            frmDirWideBrowser *b = w->fileSelector()->dirWideBrowser();
            shownAtOpening = b->Dir1->path();
            // Moving the browser's list moves the main window's list at once.
            b->Dir1->setPath(sub); // reaches the main window while the browser is open
            QCOMPARE(test::selectorControl<DirListBox>(w, "Dir1")->path(), sub);
            QTest::mouseClick(b->cmdClose, Qt::LeftButton);
        });
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdDirWideBrowser"), Qt::LeftButton);
        QCOMPARE(shownAtOpening, m_dir);
        // After closing, the file list shows the chosen folder.
        QCOMPARE(test::fileList(w)->path(), sub);
        QVERIFY(!w->fileSelector()->dirWideBrowser()->isVisible());
        // The title begins with a space.
        QCOMPARE(w->fileSelector()->dirWideBrowser()->windowTitle(), QStringLiteral(" Wide Directory Browser"));

        // "&Ok" keeps the window for the next opening; its close box discards it.
        QPointer<frmDirWideBrowser> kept = w->fileSelector()->dirWideBrowser();
        QTimer::singleShot(0, w.get(), [&] {
            QCOMPARE(w->fileSelector()->dirWideBrowser(), kept.data());
            // Closes through the window's close box, not the button.
            w->fileSelector()->dirWideBrowser()->close();
        });
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdDirWideBrowser"), Qt::LeftButton);
        // QPointer turns null once the browser is deleted, which may happen after close returns,
        // so QTRY waits for it.
        QTRY_VERIFY(!kept);
        QCOMPARE(w->fileSelector()->dirWideBrowser(), nullptr);
        // The next opening makes a new browser; closed with its button, that browser is kept
        // again.
        QTimer::singleShot(0, w.get(), [&] { w->fileSelector()->dirWideBrowser()->cmdClose->click(); });
        QTest::mouseClick(test::child<QPushButton>(w.get(), "cmdDirWideBrowser"), Qt::LeftButton);
        QVERIFY(w->fileSelector()->dirWideBrowser());
    }

    void fileClicksPreviewTheClickedEntry()
    {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        FileListBox *files = test::fileList(w);
        QSignalSpy previews(w->fileSelector(), &FileSelectorPane::previewRequested);
        // Clicks at the centre of a row, with optional modifier keys.
        auto click = [files](int row, Qt::KeyboardModifiers mods = {}) {
            QTest::mouseClick(files->viewport(), Qt::LeftButton, mods,
                              files->visualItemRect(files->item(row)).center());
        };
        // Row 1 is b.dwg; one click requests one preview and enables Add.
        click(1);
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.last().at(0).toString(), file(QStringLiteral("b.dwg")));
        QVERIFY(test::child<QPushButton>(w.get(), "cmdAddDwg")->isEnabled());
        // A click that leaves the selection as it was previews again.
        click(1);
        QCOMPARE(previews.size(), 2);
        // A Ctrl-click that takes the last selected file out of the selection previews it too.
        click(1, Qt::ControlModifier);
        // The Ctrl-click left nothing selected.
        QVERIFY(test::fileList(w)->selectedItems().isEmpty());
        QCOMPARE(previews.size(), 3);
        QCOMPARE(previews.last().at(0).toString(), file(QStringLiteral("b.dwg")));
        QVERIFY(!test::child<QPushButton>(w.get(), "cmdAddDwg")->isEnabled());
        // Hides a preview window shown by the clicks, so it does not linger into the next test.
        if (frmDWGPreview *p = frmDWGPreview::loadedInstance())
            p->hide();
    }

    void emptyStoredFilterStaysEmpty()
    {
        // An empty stored filter is not replaced by a default.
        mainSettings().DWGPattern = QString();
        auto w = makeWindow();
        QCOMPARE(test::selectorControl<QLineEdit>(w, "tbDWGFilter")->text(), QString());
        QCOMPARE(test::fileList(w)->count(),
                 4); // every file: a.dwg, b.dwg, C.DWG, notes.txt
        MainSettings stored;
        // Storing writes it back empty.
        w->fileSelector()->store(stored);
        QCOMPARE(stored.DWGPattern, QString());
    }

    void openingFilesAndExplorer()
    {
        test::ScriptedPrompter p;
        // Records launches instead of opening anything.
        test::RecordingLauncher l;
        auto w = makeWindow();
        test::fileList(w)->setCurrentRow(0);
        // Double-clicking the current file launches the file itself as the program.
        w->fileSelector()->File1_DblClick();
        QCOMPARE(l.calls.size(), 1);
        QCOMPARE(l.calls.at(0).program, file(QStringLiteral("a.dwg")));
        // The file is removed before the second double click, which then shows an error message
        // titled with a number and launches nothing.
        QFile::remove(file(QStringLiteral("a.dwg")));
        p.expectMessage(vbOK);
        w->fileSelector()->File1_DblClick();
        QCOMPARE(p.last().text, QStringLiteral(" Please contact support@tessaline.invalid to report this error.") +
                                    file(QStringLiteral("a.dwg")));
        QCOMPARE(p.last().title, QStringLiteral("53"));
        QCOMPARE(p.last().style, int(vbOKOnly));
        QCOMPARE(l.calls.size(), 1);

        l.calls.clear();
        // The folder button opens the current drawing folder in the file manager.
        QTest::mouseClick(test::child<QPushButton>(w.get(), "Command4_explorer"), Qt::LeftButton);
        QCOMPARE(l.calls.size(), 1);
#ifdef Q_OS_WIN
        // On Windows the folder is passed to the launched program after switches.
        QCOMPARE(l.calls.at(0).arguments, (QStringList{QStringLiteral("/n,/e,"), m_dir}));
#else
        QCOMPARE(l.calls.at(0).program, m_dir);
#endif
        // The next launch fails with this text, which the user is then shown.
        l.nextResult = {false, false, QStringLiteral("no file manager")};
        p.expectMessage(vbOK);
        QTest::mouseClick(test::child<QPushButton>(w.get(), "Command4_explorer"), Qt::LeftButton);
        QVERIFY(p.last().text.contains(QStringLiteral("no file manager")));
    }

    void processedCounterResetAsksDefaultNo()
    {
        test::ScriptedPrompter p;
        // Twelve processed files are counted before the window opens.
        mainSettings().TotalFilesProcessed = 12;
        auto w = makeWindow();
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesProcessed")->text(), QStringLiteral("Processed =  12"));
        p.expectMessage(vbNo);
        // Clicking the label asks whether to reset the counter, with No as the default; No keeps
        // 12.
        QTest::mouseClick(test::windowControl<QLabel>(w, "lblFilesProcessed"), Qt::LeftButton);
        QVERIFY(p.last().style & vbDefaultButton2);
        QCOMPARE(mainSettings().TotalFilesProcessed, 12.0);
        p.expectMessage(vbYes);
        // Yes sets the counter to 0, and the label follows.
        QTest::mouseClick(test::windowControl<QLabel>(w, "lblFilesProcessed"), Qt::LeftButton);
        QCOMPARE(mainSettings().TotalFilesProcessed, 0.0);
        QCOMPARE(test::windowControl<QLabel>(w, "lblFilesProcessed")->text(), QStringLiteral("Processed = 0"));
    }

    // A bar dragged by hand stays where it was let go when the window is hidden and shown again
    // (the quick-pick windows do that), and a shrinking window pushes the bars up to keep the
    // queue and the file list their room.
    void barsFollowDragsAndShrinkingWindows()
    {
        // The queue bar starts 3600 twips from the top.
        mainSettings().HDividerTop = 3600;
        // As tall as the test screen lets a window be (800 pixels).
        mainSettings().FormHeight = 12000;
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // At the 15 twips per pixel this test reckons with, 12000 twips is 800 pixels.
        QTRY_COMPARE(w->frameGeometry().height(), qRound(12000 / 15.0));
        QWidget *bar = w->findChild<QWidget *>(QStringLiteral("Picture2"));
        const QPoint grip(bar->width() / 2, bar->height() / 2);
        // Drags the bar 100 pixels down: 100 × 15 = 1500 twips, taking it from 3600 to 5100,
        // within 30 twips.
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(0, 100));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, 100));
        const int dragged = w->mainLayout()->hDividerTop();
        QVERIFY2(qAbs(dragged - 5100) <= 30, qPrintable(QString::number(dragged)));
        // Hiding and showing the window must not move the dragged bar.
        w->hide();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->mainLayout()->hDividerTop(), dragged);

        // The left bar is set low, at 8500.
        w->mainLayout()->setHLeftDividerTop(8500);
        QVERIFY(qAbs(w->mainLayout()->hLeftDividerTop() - 8500) <= 15);
        // The frame's share of the outer size, so resize can aim at a given outer height.
        const QSize frame = w->frameGeometry().size() - w->size();
        // The smallest height in whole pixels that is not below 10130 twips.
        w->resize(w->width(), twipsToPixelsAtLeast(10130) - frame.height());
        // 10130 / 15 = 675.3, which rounds up to 676 pixels.
        QTRY_COMPARE(w->frameGeometry().height(), twipsToPixelsAtLeast(10130));
        // Both bars keep fixed room below them: 10130 − 5500 = 4630 and 10130 − 3050 = 7080 twips.
        QVERIFY2(qAbs(w->mainLayout()->hDividerTop() - (10130 - 5500)) <= 15,
                 qPrintable(QString::number(w->mainLayout()->hDividerTop())));
        QVERIFY2(qAbs(w->mainLayout()->hLeftDividerTop() - (10130 - 3050)) <= 15,
                 qPrintable(QString::number(w->mainLayout()->hLeftDividerTop())));
    }

    // The controls stand where the window's tables put them (a window of 13095 x 10140 twips, both
    // bars at 3600): the style's larger default sizes give way to the tables' sizes. Places are
    // measured in twips from the origin's top left ("" the window's inner area); "bottom" is the
    // room left below the control inside the origin.
    void placementFollowsTheTables_data()
    {
        // simple chooses simple mode; control and origin are object names; edge is left, top,
        // width, height or bottom; twips is the expected value.
        QTest::addColumn<bool>("simple");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("twips");
        // Adds one data row under its tag.
        const auto row = [](const char *tag, bool simple, const char *control, const char *origin, const char *edge,
                            int twips) {
            QTest::newRow(tag) << simple << QString::fromLatin1(control) << QString::fromLatin1(origin)
                               << QString::fromLatin1(edge) << twips;
        };
        // The preview button sits 3500 twips below the top of the queue bar.
        row("Preview below the bar", false, "cmdDWGPreviewShow", "Picture2", "top", 3500);
        row("Options frame top", false, "Frame3", "Picture2", "top", 2180);
        row("Options frame height", false, "Frame3", "", "height", 1200);
        row("Add width", false, "Command19", "Frame2", "width", 555);
        row("Folder list below the top row", false, "Dir1", "Command19", "top", 660);
        row("Filter width", false, "cmdFilterFormShow", "Frame2", "width", 795);
        row("Filter box width", false, "tbDWGFilter", "Frame2", "width", 1395);
        row("Clear width", false, "cmdClearSCREditor", "", "width", 855);
        row("Undo width", false, "Command2", "", "width", 855);
        row("Editor width", false, "cmdSCREditOpen", "", "width", 885);
        // 810 twips are left below the script list inside its frame.
        row("Script list bottom", false, "File2", "frameUserScriptList", "bottom", 810);
        row("Simple list left", true, "fsSimpleScript", "frameSimpleScrSelect", "left", 150);
        row("Simple list bottom", true, "fsSimpleScript", "frameSimpleScrSelect", "bottom", 130);
    }
    void placementFollowsTheTables()
    {
        QFETCH(bool, simple);
        QFETCH(QString, control);
        QFETCH(QString, origin);
        QFETCH(QString, edge);
        QFETCH(int, twips);
        // Mode, window size and both bars are fixed before building, so every expected figure
        // refers to the same layout.
        mainSettings().SimpleMode = simple ? 1 : 0;
        mainSettings().HDividerTop = 3600;
        mainSettings().HLeftDividerTop = 3600;
        mainSettings().FormWidth = 13095;
        mainSettings().FormHeight = 10140;
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QWidget *c = w->findChild<QWidget *>(control);
        // An empty origin stands for the central widget.
        QWidget *o = origin.isEmpty() ? w->centralWidget() : w->findChild<QWidget *>(origin);
        QVERIFY(c && o);
        // Waits until the control is shown, so that its geometry has been laid out.
        QTRY_VERIFY(c->isVisible());
        // Both corners are mapped into window coordinates, and their difference is the control's
        // offset from the origin.
        const QPoint at = c->mapTo(w.get(), QPoint(0, 0)) - o->mapTo(w.get(), QPoint(0, 0));
        int pixels = 0;
        // The last branch, bottom, is the origin's height less the control's top offset and its
        // height.
        if (edge == QLatin1String("left"))
            pixels = at.x();
        else if (edge == QLatin1String("top"))
            pixels = at.y();
        else if (edge == QLatin1String("width"))
            pixels = c->width();
        else if (edge == QLatin1String("height"))
            pixels = c->height();
        else
            pixels = o->height() - at.y() - c->height();
        // A tolerance of 30 twips absorbs pixel rounding.
        QVERIFY2(qAbs(pixelsToTwips(pixels) - twips) <= 30,
                 qPrintable(QStringLiteral("%1 %2: %3 twips").arg(control, edge).arg(pixelsToTwips(pixels))));
    }

    // Where the program's font needs more room than the tables give, the control gets it: no
    // caption is cut, and the list keeps clear of the check box above it.
    void captionsShowWhole()
    {
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The run switches, the script buttons and the selector buttons whose captions must fit.
        for (const char *name :
             {"chkSaveAS", "chkDelay", "chkTestRun", "chkProjDir", "cmdClearSCREditor", "Command2", "cmdSCREditOpen",
              "cmdFilterFormShow", "Command19", "cmdFileList", "cmdDWGPreviewShow"}) {
            QWidget *c = w->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(c && c->isVisible(), name);
            // captionFits tells whether the caption fits within the control's current size.
            QVERIFY2(captionFits(c, c->size()), name);
        }
        QWidget *frame = w->findChild<QWidget *>(QStringLiteral("frameUserScriptList"));
        // A child's rectangle in the frame's coordinates.
        const auto inFrame = [frame](const char *name) {
            QWidget *c = frame->findChild<QWidget *>(QString::fromLatin1(name));
            return QRect(c->mapTo(frame, QPoint(0, 0)), c->size());
        };
        // The read-only box must overlap neither the script list nor the filter box.
        for (const char *neighbour : {"File2", "scrFilter"})
            QVERIFY2(!inFrame("chkProjDir").intersects(inFrame(neighbour)), neighbour);
    }

    // Forced below its minimum from outside (no window manager keeps it from that), the window
    // comes back to its minimum size and the bars to where they stood.
    void windowForcedBelowItsMinimumComesBack()
    {
        // Both bars are set before building, so their places can be compared after the shrink.
        mainSettings().HDividerTop = 4000;
        mainSettings().HLeftDividerTop = 5000;
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const int p2 = w->mainLayout()->hDividerTop();
        const int p3 = w->mainLayout()->hLeftDividerTop();
        const QSize least = w->minimumSize();
        // Ensures that 400 × 300 is really below the minimum.
        QVERIFY(least.width() > 400 && least.height() > 300);
        // The window really was that small for a while: its resize handling saw it.
        QSize smallest = w->size();
        // Keeps the smallest size that any resize event showed.
        EventWatch watch(w.get(), QEvent::Resize, [&smallest, &w] { smallest = smallest.boundedTo(w->size()); });
        // Resizing the native window goes around the widget's minimum size.
        w->windowHandle()->resize(400, 300);
        QTRY_VERIFY2(w->width() >= least.width() && w->height() >= least.height(),
                     qPrintable(QStringLiteral("%1 x %2").arg(w->width()).arg(w->height())));
        // A short wait lets any later resizes arrive.
        QTest::qWait(50);
        // The widget really was 400 × 300 for a while.
        QCOMPARE(smallest, QSize(400, 300));
        QVERIFY(w->width() >= least.width() && w->height() >= least.height());
        // The bars are back where they stood.
        QCOMPARE(w->mainLayout()->hDividerTop(), p2);
        QCOMPARE(w->mainLayout()->hLeftDividerTop(), p3);
    }

    void barsKeepTheirLimits()
    {
        mainSettings().HDividerTop = 4500;
        mainSettings().HLeftDividerTop = 1000; // above its limit
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(qAbs(w->mainLayout()->hDividerTop() - 4500) <= 15);
        // The left bar, stored above its limit, is pulled down to about 3001.
        QVERIFY(w->mainLayout()->hLeftDividerTop() >= 3001 - 15);
        w->mainLayout()->setHDividerTop(100);
        // The queue bar raised to 100 stops at 3500.
        QVERIFY(w->mainLayout()->hDividerTop() >= 3500 - 15);
        w->mainLayout()->setHDividerTop(100000); // far below: the queue keeps its room
        // Pushed far down, the bar stops 5455 twips above the bottom of the outer height.
        QVERIFY(w->mainLayout()->hDividerTop() <= w->frameGeometry().height() * 15 - 5455 + 15);
        // A window 11000 twips high: the bar dropped at 6000 jumps to 5500.
        const QSize frame0 = w->frameGeometry().size() - w->size();
        // 11000 / 15 = 733.3, so the outer height is 733 pixels.
        w->resize(w->width(), qRound(11000 / 15.0) - frame0.height());
        QTRY_COMPARE(w->frameGeometry().height(), qRound(11000 / 15.0));
        w->mainLayout()->setHDividerTop(6000);
        // 5500 = 11000 − 5500, the same room kept below the bar as in the shrinking-window test.
        QVERIFY2(qAbs(w->mainLayout()->hDividerTop() - 5500) <= 15,
                 qPrintable(QString::number(w->mainLayout()->hDividerTop())));
        // Storing writes the bar's current place into the settings.
        w->store(mainSettings());
        QCOMPARE(mainSettings().HDividerTop, w->mainLayout()->hDividerTop());
        // The window stays at least 13084 twips wide.
        QVERIFY2(w->frameGeometry().width() * 15 >= 13084 - 30,
                 qPrintable(QString::number(w->frameGeometry().width())));
        // The smallest outer size is 13084 x 10130 twips, or what the widest row and the column
        // need where that is more.
        const QSize frame = w->frameGeometry().size() - w->size();
        // The outer size the layout itself needs.
        const QSize laidOut = w->minimumSizeHint() + frame;
        // The minimum outer width in twips is the larger of 13084 and what the layout needs,
        // within 15.
        QVERIFY(qAbs((w->minimumWidth() + frame.width()) * 15 - std::max(13084, laidOut.width() * 15)) <= 15);
        QVERIFY(qAbs((w->minimumHeight() + frame.height()) * 15 - std::max(10130, laidOut.height() * 15)) <= 15);
    }
};

// Creates the application object, then runs every test slot in turn.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
