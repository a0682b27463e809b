// The utility windows as the program builds them: the two pick windows opened from the main
// window, the combine window and the electrical project prompt; and Escape in the utility windows
// that have no Cancel button.

#include "appwindow.h"
#include "core/mainsettings.h"
#include "core/pathtext.h"
#include "core/settingsstore.h"
#include "fakeparts.h"
#include "mainwin/fileselectorpane.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "testsupport.h"
#include "utilities/combinetext.h"
#include "utilities/frmCombineTextFiles.h"
#include "utilities/frmFileListRename.h"
#include "utilities/frmFileLists.h"
#include "utilities/frmFileRenamer.h"
#include "utilities/frmFileRenamerManual.h"
#include "utilities/frmQueueQuickPick.h"
#include "utilities/frmQuickPick.h"
#include "utilities/frmWDPPrompt.h"
#include "widgets/dirlistbox.h"
#include "widgets/drivelistbox.h"
#include "widgets/filelistbox.h"
#include "widgets/placement.h"
#include "widgets/twips.h"
#include "widgets/wrappushbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tess;

namespace {

// The path on success, an empty string when the file cannot be opened or is written short.
QString writeTo(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The whole file, or the marker "<missing>" when it cannot be opened, so a comparison fails rather
// than matching.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The rows' texts from top to bottom, for comparing a list widget with an expected list.
QStringList listed(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Targets of the launcher calls flagged as opens, in call order; other calls are left out.
QStringList opened(const test::RecordingLauncher &l)
{
    QStringList targets;
    for (const auto &c : l.calls) {
        if (c.isOpen)
            targets.append(c.program);
    }
    return targets;
}

// Clicks the button and returns the first child of type T under the main window, or nullptr if
// none was made. Pending events run only when the window exists, so whatever it posted on showing
// has run before the caller checks it.
template <typename T> T *openPick(frmMain &w, QPushButton *button)
{
    button->click();
    T *pick = w.findChild<T *>();
    if (pick)
        QCoreApplication::processEvents();
    return pick;
}

} // namespace

// Drives the utility windows as real widgets, with the fixture's prompter answering message boxes
// in the scripted order and its launcher recording what would be opened.
class TestUtilityWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sixteen files: four named ones and m01 to m12. The pick window hides the main window, takes
    // the main filter as its pattern and lists the same rows. Its pattern matches anywhere in a
    // name and ignores case, so "A12" finds a12.bak, A12.dwg and xA12y.txt, and an empty pattern
    // lists all sixteen.
    void quickPickFiltersOpensAndHandsBack()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        for (const char *name : {"A12.dwg", "xA12y.txt", "B1.dwg", "a12.bak"})
            writeTo(dir.filePath(QLatin1String(name)), "x");
        for (int i = 1; i <= 12; ++i)
            writeTo(dir.filePath(QStringLiteral("m%1.dwg").arg(i, 2, 10, QLatin1Char('0'))), "x");
        test::AppWindow w;
        w->show();
        QVERIFY(w->fileSelector()->setDirPath(dir.path()));
        test::selectorControl<QLineEdit>(w, "tbDWGFilter")->setText(QStringLiteral("*.dwg"));

        auto *qp = openPick<frmQuickPick>(*w, test::selectorControl<QPushButton>(w, "cmdQuickPick"));
        QVERIFY(qp);
        QVERIFY(qp->isVisible());
        QVERIFY(!w->isVisible());
        QCOMPARE(qp->tbQPPattern->text(), QStringLiteral("*.dwg"));
        QCOMPARE(listed(qp->File1),
                 listed(test::fileList(w))); // what the main list shows

        qp->tbQPPattern->setText(QStringLiteral("A12"));
        QCOMPARE(listed(qp->File1),
                 QStringList({QStringLiteral("a12.bak"), QStringLiteral("A12.dwg"), QStringLiteral("xA12y.txt")}));
        qp->tbQPPattern->setText(QString());
        QCOMPARE(qp->File1->count(), 16);

        // Twelve drawings with the warning every 5: Yes after the 5th, No after the 10th.
        qp->tbQPPattern->setText(QStringLiteral("m"));
        qp->File1->selectAll();
        // Twelve drawings selected, a question every 5 files: Yes after the 5th lets five more
        // open, No after the 10th stops there, so 10 open and two questions are shown, the last
        // titled "Continue?".
        mainSettings().ResourceWarning = 1;
        mainSettings().ResourceFileLimit = 5;
        fx.prompter().expectMessage(vbYes);
        fx.prompter().expectMessage(vbNo);
        qp->mnuOpenFiles->trigger();
        QCOMPARE(opened(fx.launcher()).size(), 10);
        // The first one opened is the path of row 0, so the selection opens from the top.
        QCOMPARE(opened(fx.launcher()).first(), qp->pathOf(0));
        QCOMPARE(fx.prompter().last().title, QStringLiteral("Continue?"));
        QCOMPARE(fx.prompter().shown().size(), 2);

        // With warnings off a double-click opens all twelve selected without asking.
        mainSettings().ResourceWarning = 0;
        fx.launcher().calls.clear();
        qp->File1_DblClick();
        QCOMPARE(opened(fx.launcher()).size(), 12);
        // Every drawing opens with the root of the main window's drive as the program's working folder.
        const QString root = withTrailingSeparator(test::selectorControl<DriveListBox>(w, "Drive1")->drive());
        QVERIFY(!root.isEmpty());
        for (const test::LaunchCall &c : std::as_const(fx.launcher().calls))
            QCOMPARE(c.workingFolder, root);

        // Enter with nothing selected opens nothing.
        fx.launcher().calls.clear();
        qp->File1->clearSelection();
        QTest::keyClick(qp->File1, Qt::Key_Return);
        QVERIFY(fx.launcher().calls.isEmpty());

        // Closing brings the main window back, deletes the pick window (QTRY_VERIFY waits until
        // the guard clears, as that can come after close returns), hands "A12" to the main filter
        // and to DWGPattern, and stores the position in twips: 300 and 200 pixels become 4500 and
        // 3000, 15 twips per pixel here.
        qp->tbQPPattern->setText(QStringLiteral("A12"));
        qp->move(300, 200);
        QPointer<frmQuickPick> guard(qp);
        qp->close();
        QVERIFY(w->isVisible());
        QTRY_VERIFY(!guard);
        QCOMPARE(test::selectorControl<QLineEdit>(w, "tbDWGFilter")->text(), QStringLiteral("A12"));
        QCOMPARE(mainSettings().DWGPattern, QStringLiteral("A12"));
        QCOMPARE(readSetting(QStringLiteral("Startup"), QStringLiteral("QPLeft"), 0), QStringLiteral("4500"));
        QCOMPARE(readSetting(QStringLiteral("Startup"), QStringLiteral("QPTop"), 0), QStringLiteral("3000"));

        // The stored geometry places the next window.
        auto *again = openPick<frmQuickPick>(*w, test::selectorControl<QPushButton>(w, "cmdQuickPick"));
        QVERIFY(again);
        QCOMPARE(again->pos(), QPoint(300, 200));
        // Width and height were never changed, so the new window gets the defaults 1890 and 4110
        // twips.
        QCOMPARE(again->geometryTwips().width, 1890);
        QCOMPARE(again->geometryTwips().height, 4110);
        again->close();
    }

    // In the root folder the path is "/" plus the name, without a doubled separator; skipped when
    // the root holds no file to list.
    void quickPickPathInARootFolder()
    {
        test::Fixture fx;
        test::FakeFileSelection files;
        frmQuickPick qp(files, nullptr);
        qp.File1->setPath(QStringLiteral("/"));
        qp.File1->setPattern(QStringLiteral("*"));
        if (qp.File1->count() == 0)
            QSKIP("no file in the root folder");
        QCOMPARE(qp.pathOf(0), QStringLiteral("/") + qp.File1->item(0)->text());
    }

    // Stored left and top far off any screen and a width that is no number: the window still ends
    // up with its frame meeting the primary screen's usable area, the width falls back to 1890
    // twips, and closing shows the main window again.
    void pickWindowOffScreenComesBackAndBadValuesGiveDefaults()
    {
        test::Fixture fx;
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("QPQueueLeft"), QStringLiteral("-90000000")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("QPQueueTop"), QStringLiteral("90000000")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("QPQueueWidth"), QStringLiteral("wide")));
        test::AppWindow w;
        w->show();
        // The queue gets one entry and its controls are refreshed before the queue pick button is
        // clicked.
        w->queuePane()->setQueueEntries({QStringLiteral("/q/x.dwg")});
        w->RefreshQueueControls();
        auto *pick = openPick<frmQueueQuickPick>(*w, test::windowControl<QPushButton>(w, "cmdQueueQuickPick"));
        QVERIFY(pick);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.intersects(pick->frameGeometry()), "the window is on a screen");
        QCOMPARE(pick->geometryTwips().width, 1890);
        pick->close();
        QVERIFY(w->isVisible());
    }

    // A queue of an existing file, a file with the same name in another folder that does not
    // exist, and an empty entry. Rows show names only, each tooltip holds the full path (none for
    // the empty entry), and the path list stays hidden.
    void queuePickRowsTooltipsAndOpening()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a")) && QDir(dir.path()).mkpath(QStringLiteral("b")));
        const QString first = writeTo(dir.filePath(QStringLiteral("a/x.dwg")), "x");
        const QString second = dir.filePath(QStringLiteral("b/x.dwg")); // gone
        test::FakeQueue queue;
        queue.setEntries({first, second, QString()});
        test::FakeFileSelection files;
        files.driveName = QDir::rootPath();
        frmQueueQuickPick pick(queue, files, nullptr);
        QCOMPARE(listed(pick.lstFileNames), QStringList({QStringLiteral("x.dwg"), QStringLiteral("x.dwg"), QString()}));
        QCOMPARE(pick.lstFileNames->item(0)->toolTip(), first);
        QCOMPARE(pick.lstFileNames->item(1)->toolTip(), second);
        QCOMPARE(pick.lstFileNames->item(2)->toolTip(), QString());
        QVERIFY(pick.lstPaths->isHidden());

        // A double-click opens the row's full path with the fake drive name, the root path, as
        // working folder.
        pick.lstFileNames->setCurrentRow(0);
        pick.lstFileNames_DblClick();
        QCOMPARE(opened(fx.launcher()), QStringList({first}));
        QCOMPARE(fx.launcher().calls.first().workingFolder, QDir::rootPath());

        // The file that does not exist gives one "File not found: " message with its path and no
        // launcher call.
        fx.prompter().expectMessage();
        pick.lstFileNames->setCurrentRow(1);
        pick.lstFileNames_DblClick();
        QCOMPARE(fx.prompter().last().text, QStringLiteral("File not found: ") + second);
        QCOMPARE(opened(fx.launcher()).size(), 1);

        pick.lstFileNames->setCurrentRow(2);
        pick.lstFileNames_DblClick(); // an empty row opens nothing and asks nothing
        QCOMPARE(opened(fx.launcher()).size(), 1);
    }

    // Closing with a store that cannot be written: one box per geometry key not stored, naming its
    // step, and the closing goes on. A store unreadable since the start (reported then) shows none.
    void queuePickUnloadNamesTheKeysNotStored_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("store cannot be written") << false;
        QTest::newRow("store unreadable since the start") << true;
    }
    void queuePickUnloadNamesTheKeysNotStored()
    {
        QFETCH(bool, unreadable);
        test::Fixture fx;
        // Probes whether a file-size limit can be set at all; without one there is no way to make
        // the store's writes fail.
        if (!unreadable && !test::FileSizeLimit(qint64(1) << 40).ok())
            QSKIP("no file-size limit to stand in for a full disk");
        // A folder where the settings file goes makes the store read-only; its problem is taken
        // here as the start takes it, so closing has nothing left to report.
        if (unreadable) {
            // A folder where the file should be: it cannot be read whoever runs the test.
            QVERIFY(QDir().mkpath(fx.settingsFile()));
            SettingsStore::useFile(fx.settingsFile());
            QVERIFY(SettingsStore::instance().isReadOnly());
            // Reported as the start reports it.
            QVERIFY(!SettingsStore::instance().takeUnreportedProblem().isEmpty());
        }
        QWidget main;
        test::FakeQueue queue({QStringLiteral("/q/a.dwg")});
        test::FakeFileSelection files;
        // Held by a QPointer since closing may delete the window. main is never shown, so
        // main.isVisible() afterwards shows that closing brings the parent up.
        QPointer<frmQueueQuickPick> pick = new frmQueueQuickPick(queue, files, &main);
        pick->show();
        if (!unreadable) {
            // Four boxes are scripted for the writable case, one per geometry key that fails to
            // store.
            for (int i = 0; i < 4; ++i)
                fx.prompter().expectMessage();
        }
        {
            // The 1-byte limit (or the harmless large one) lasts only for this block, so it ends
            // as soon as the window has closed and does not reach the checks below.
            const test::FileSizeLimit limit(unreadable ? qint64(1) << 40 : 1);
            pick->close();
        }
        // Closing refreshes the file selection once and shows the main widget whether or not the
        // keys were stored.
        QCOMPARE(files.refreshes, 1);
        QVERIFY(main.isVisible());
        const auto &shown = fx.prompter().shown();
        QCOMPARE(shown.size(), unreadable ? 0 : 4);
        // Box i carries the store's last error and the procedure with step 108 + 2i, so 108, 110,
        // 112 and 114, OK only, titled with the program's title.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i).text, SettingsStore::instance().lastError() +
                                           QStringLiteral("\r\nin Tessaline.frmQueueQuickPick.Form_Unload at line ") +
                                           QString::number(108 + 2 * i));
            QCOMPARE(shown.at(i).style, int(vbOKOnly));
            QCOMPARE(shown.at(i).title, appTitle());
        }
    }

    void combineWindow()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        const QString a = writeTo(dir.filePath(QStringLiteral("a.csv")), "h\r\n1");
        const QString b = writeTo(dir.filePath(QStringLiteral("b.txt")), "h\r\n2\r\n");
        frmCombineTextFiles win({a, b}, dir.path(), nullptr);
        QCOMPARE(win.tbFileName->text(), QStringLiteral("output.csv"));
        QCOMPARE(win.windowTitle(), QStringLiteral("Combine Text Files"));

        // Written, then opened on Yes.
        fx.prompter().expectMessage(vbYes);
        win.cmdCombine_Click();
        const QString out = dir.filePath(QStringLiteral("output.csv"));
        QCOMPARE(contents(out), QByteArray("h\r\n1\r\nh\r\n2\r\n"));
        QCOMPARE(fx.prompter().last().title, QStringLiteral("Open File?"));
        // Opened by its name as the system writes it.
        QCOMPARE(opened(fx.launcher()), QStringList({QDir::toNativeSeparators(out)}));
        // The program starts in the root of the drive chosen in the window.
        QCOMPARE(fx.launcher().calls.last().workingFolder, withTrailingSeparator(win.Drive1->drive()));

        // An existing output and No: nothing written.
        writeTo(out, "keep");
        // With an output already there, No to the overwrite question leaves its "keep" unwritten
        // over.
        fx.prompter().expectMessage(vbNo);
        win.cmdCombine_Click();
        QCOMPARE(fx.prompter().last().text, QStringLiteral("Output file already exists!  Overwrite it?"));
        QCOMPARE(contents(out), QByteArray("keep"));

        // A missing input: one message in the procedure's form, the old output kept.
        QVERIFY(QFile::remove(a));
        win.tbFileName->setText(QStringLiteral("output.csv"));
        // Yes to overwrite, then one error box naming WriteOutputFile step 104; the old output
        // survives, and allUsed confirms both scripted boxes were taken.
        fx.prompter().expectMessage(vbYes);
        fx.prompter().expectMessage();
        win.cmdCombine_Click();
        QVERIFY(fx.prompter().last().text.contains(
            QStringLiteral("\r\nin Tessaline.frmCombineTextFiles.WriteOutputFile at line 104")));
        QCOMPARE(contents(out), QByteArray("keep"));
        QVERIFY(fx.prompter().allUsed());
    }

    // An output "&Go" refuses before any question is named with the step that found it, and nothing
    // is written.
    void combineRefusalsNameTheirStep_data()
    {
        // Each row: the typed name, the problem it raises and the step in the message; an empty
        // name is step 100, a folder or a queued input is step 102.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        QTest::addColumn<int>("step");
        QTest::newRow("no name") << "" << int(CombineOutputProblem::EmptyName) << 100;
        QTest::newRow("a folder") << "sub" << int(CombineOutputProblem::IsFolder) << 102;
        QTest::newRow("a queued file") << "b.txt" << int(CombineOutputProblem::IsInput) << 102;
    }
    void combineRefusalsNameTheirStep()
    {
        QFETCH(QString, name);
        QFETCH(int, problem);
        QFETCH(int, step);
        test::Fixture fx;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        const QString a = writeTo(dir.filePath(QStringLiteral("a.csv")), "1\r\n");
        const QString b = writeTo(dir.filePath(QStringLiteral("b.txt")), "2\r\n");
        frmCombineTextFiles win({a, b}, dir.path(), nullptr);
        win.tbFileName->setText(name);
        // Exactly one box is scripted: the refusal comes before the overwrite question.
        fx.prompter().expectMessage();
        win.cmdCombine_Click();
        QCOMPARE(fx.prompter().shown().size(), 1);
        // The path is built as the window builds it, from Dir1's folder and the typed name.
        const QString path = combineOutputPath(win.Dir1->path(), name);
        QCOMPARE(fx.prompter().last().text,
                 combineOutputProblemText(CombineOutputProblem(problem), path) +
                     QStringLiteral("\r\nin Tessaline.frmCombineTextFiles.cmdCombine_Click at line ") +
                     QString::number(step));
        QCOMPARE(fx.prompter().last().style, int(vbOKOnly));
        QCOMPARE(fx.prompter().last().title, appTitle());
        // The queued b.txt is untouched, no file is added to the folder and nothing opens.
        QCOMPARE(contents(b), QByteArray("2\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.csv", "b.txt"}));
        QVERIFY(opened(fx.launcher()).isEmpty());
    }

    // A disk that fills up while the output is written, and a pipe among the inputs (which would keep
    // the window waiting for ever): each is named in one message, the old output stays, and nothing
    // offers to open it.
    void combineFailuresKeepTheOldOutput_data()
    {
        // Each row: which failure to cause and a word its message has to contain, matched without
        // case.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("disk full") << "full"
                                   << "Disk full";
        QTest::newRow("pipe among the inputs") << "pipe"
                                               << "not a regular file";
    }
    // An 8192-byte input and a 4096-byte size limit make the write fail part way; a named pipe
    // among the inputs is refused as not a regular file. Each run scripts Yes to overwrite and one
    // failure box, which has to name the pipe or the output path.
    void combineFailuresKeepTheOldOutput()
    {
        QFETCH(QString, kind);
        QFETCH(QString, named);
        test::Fixture fx;
        QTemporaryDir dir;
        const QString a = writeTo(dir.filePath(QStringLiteral("a.txt")), QByteArray(8192, 'a'));
        const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
        if (kind == QLatin1String("pipe") && !test::makeFifo(pipe))
            QSKIP("no named pipes here");
        if (kind == QLatin1String("full") && !test::FileSizeLimit(qint64(1) << 40).ok())
            QSKIP("no file-size limit to stand in for a full disk");
        const QString out = writeTo(dir.filePath(QStringLiteral("output.txt")), "keep");
        frmCombineTextFiles win(kind == QLatin1String("pipe") ? QStringList{a, pipe} : QStringList{a}, dir.path(),
                                nullptr);
        win.tbFileName->setText(QStringLiteral("output.txt"));
        fx.prompter().expectMessage(vbYes); // overwrite
        fx.prompter().expectMessage();      // the failure
        if (kind == QLatin1String("full")) {
            // The limit lasts only for this click; the checks after it run without it.
            const test::FileSizeLimit limit(4096);
            win.cmdCombine_Click();
        } else {
            win.cmdCombine_Click();
        }
        QVERIFY(fx.prompter().allUsed());
        const QString text = fx.prompter().last().text;
        QVERIFY2(text.contains(named, Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(text.contains(kind == QLatin1String("pipe") ? pipe : out), qPrintable(text));
        QCOMPARE(contents(out), QByteArray("keep"));
        // The window is enabled again after the failure, and the folder still holds only a.txt and
        // output.txt.
        QVERIFY(win.isEnabled());
        QVERIFY(opened(fx.launcher()).isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.txt", "output.txt"})); // no temporary file
    }

    // The menu item is off with an empty queue and on once an entry is queued and the controls
    // refreshed. Triggering it opens frmCombineTextFiles modally; the guard checks its name and
    // closes it, and allAnswered shows the dialog did appear.
    void combineMenuFollowsTheQueue()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        const QString a = writeTo(dir.filePath(QStringLiteral("a.csv")), "x");
        test::AppWindow w;
        auto *item = w->findChild<QAction *>(QStringLiteral("mnuCombineText"));
        QVERIFY(item);
        QVERIFY(!item->isEnabled());
        w->queuePane()->setQueueEntries({a});
        w->RefreshQueueControls();
        QVERIFY(item->isEnabled());
        test::ModalGuard modals;
        modals.answerNextModal([](QWidget *d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmCombineTextFiles"));
            d->close();
        });
        item->trigger();
        QVERIFY(modals.allAnswered());
    }

    // The rename window's captions show whole and keep clear of their boxes.
    void renameCaptionsKeepClearOfTheirBoxes()
    {
        test::Fixture fx;
        frmFileListRename d([] { return QStringLiteral("A.LST"); }, [] {}, nullptr);
        for (auto [label, box] : {std::pair{d.lblOldName, d.tbOldName}, std::pair{d.lblNewName, d.tbNewName}}) {
            QVERIFY2(captionFits(label, label->size()), qPrintable(label->objectName()));
            QVERIFY2(box->x() - label->geometry().right() > twipsToPixels(60), qPrintable(label->objectName()));
            QVERIFY(label->x() >= 0);
        }
    }

    // Escape presses nothing in a window without a Cancel button: it stays open with what was typed.
    void escapeLeavesWindowsWithoutCancelOpen_data()
    {
        // One row per window, named after its class, which is also its object name.
        QTest::addColumn<QString>("window");
        for (const char *name : {"frmFileLists", "frmWDPPrompt", "frmFileRenamer", "frmCombineTextFiles",
                                 "frmFileListRename", "frmFileRenamerManual"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Each window is built with fakes, and the object-name check makes sure the row built the
    // window it names. finished fires on accept or reject, so zero emissions with the window still
    // visible mean Escape closed nothing; the text in the first line edit, if there is one, stays,
    // and no box is shown.
    void escapeLeavesWindowsWithoutCancelOpen()
    {
        QFETCH(QString, window);
        test::Fixture fx;
        test::FakeQueue queue({QStringLiteral("/q/a.dwg")});
        test::FakeFileSelection files;
        std::unique_ptr<QDialog> d;
        if (window == QLatin1String("frmFileLists"))
            d = std::make_unique<frmFileLists>(queue, nullptr);
        else if (window == QLatin1String("frmWDPPrompt"))
            d = std::make_unique<frmWDPPrompt>(queue, files, nullptr);
        else if (window == QLatin1String("frmFileRenamer"))
            d = std::make_unique<frmFileRenamer>(queue, &files, 1, nullptr);
        else if (window == QLatin1String("frmCombineTextFiles"))
            d = std::make_unique<frmCombineTextFiles>(QStringList{QStringLiteral("/q/a.csv")}, QDir::tempPath(),
                                                      nullptr);
        else if (window == QLatin1String("frmFileListRename"))
            d = std::make_unique<frmFileListRename>([] { return QStringLiteral("A.LST"); }, [] {}, nullptr);
        else
            d = std::make_unique<frmFileRenamerManual>(nullptr);
        QCOMPARE(d->objectName(), window);
        QSignalSpy finished(d.get(), &QDialog::finished);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Escape on the window and on a box of it, as typed while the box has the focus.
        auto *box = d->findChild<QLineEdit *>();
        if (box)
            box->setText(QStringLiteral("typed"));
        QTest::keyClick(d.get(), Qt::Key_Escape);
        if (box)
            QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QCOMPARE(finished.count(), 0);
        if (box)
            QCOMPARE(box->text(), QStringLiteral("typed"));
        QVERIFY(fx.prompter().shown().isEmpty());
    }

    // A project with header lines, a blank line and " B.dwg" with a leading blank; a.dwg and c.dwg
    // exist beside it, and the queue starts with one old entry. Filtering the main list to *.wdp
    // leaves the project as its only row, which is selected and then double-clicked.
    void projectPromptQueues()
    {
        test::Fixture fx;
        QTemporaryDir dir;
        const QString wdp =
            writeTo(dir.filePath(QStringLiteral("p.wdp")), "+title\r\n?x\r\n*y\r\nA.DWG\r\n\r\n B.dwg\r\n");
        for (const char *name : {"a.dwg", "c.dwg"})
            writeTo(dir.filePath(QLatin1String(name)), "x");
        const QString folder = QDir::toNativeSeparators(dir.path());
        const QString sep = QDir::separator();
        test::AppWindow w;
        w->queuePane()->setQueueEntries({QStringLiteral("/q/old.dwg")});
        QVERIFY(w->fileSelector()->setDirPath(dir.path()));
        test::selectorControl<QLineEdit>(w, "tbDWGFilter")->setText(QStringLiteral("*.wdp"));
        QCOMPARE(test::fileList(w)->count(), 1);
        test::fileList(w)->setCurrentRow(0);

        // The prompt is modal, so its checks run inside the guard's answer while it is open.
        test::ModalGuard modals;
        modals.answerNextModal([&](QWidget *d) {
            auto *p = qobject_cast<frmWDPPrompt *>(d);
            QVERIFY(p);
            QVERIFY(p->cbClearQueueOnLoad->isChecked());
            // The prompt acts on the file that was double-clicked.
            QCOMPARE(QDir::toNativeSeparators(p->projectFile()), QDir::toNativeSeparators(wdp));
            // The tall buttons keep their captions with their blanks and show them on two lines.
            for (QPushButton *b : {p->cmdLoadWDP, p->cmdOpenWDP, p->cmdLoadFilesNotInProject}) {
                QVERIFY2(!b->text().contains(QLatin1Char('\n')), qPrintable(b->text()));
                auto *tall = qobject_cast<WrapPushButton *>(b);
                QVERIFY(tall);
                QCOMPARE(tall->captionLineCount(), 2);
            }
            // Both check boxes show "Clear Queue First" whole at the program's font.
            for (QCheckBox *c : {p->cbClearQueueOnLoad, p->chkClearQueueNotInProject})
                QVERIFY2(captionFits(c, c->size()), qPrintable(c->objectName()));
            QCOMPARE(p->cmdLoadWDP->text(), QStringLiteral("&Queue DWGs from Project"));
            QCOMPARE(p->cmdOpenWDP->text(), QStringLiteral("&Open WDP in Text Editor"));
            QCOMPARE(p->cmdLoadFilesNotInProject->text(), QStringLiteral("Queue DWGs &NOT in Project"));
            // Unticked twice: every drawing twice after what was queued.
            p->cbClearQueueOnLoad->setChecked(false);
            p->cmdLoadWDP->click();
            p->cmdLoadWDP->click();
            // Queue paths are the native folder, the native separator and each project line as
            // written, upper case and leading blank kept.
            const QString pa = folder + sep + QStringLiteral("A.DWG");
            const QString pb = folder + sep + QStringLiteral(" B.dwg");
            QCOMPARE(w->queuePane()->queueEntries(), QStringList({QStringLiteral("/q/old.dwg"), pa, pb, pa, pb}));
            // Not in the project, ignoring case, the queue cleared first.
            p->cmdLoadFilesNotInProject->click();
            // Only c.dwg is queued: a.dwg matches A.DWG, and the project file itself is not
            // queued.
            QCOMPARE(w->queuePane()->queueEntries(), QStringList({folder + sep + QStringLiteral("c.dwg")}));
            // The project file gone: a message, the queue as it was although "Clear Queue First" is ticked.
            QVERIFY(QFile::remove(wdp));
            fx.prompter().expectMessage();
            p->cbClearQueueOnLoad->setChecked(true);
            p->cmdLoadWDP->click();
            // The message may name the file with either kind of separator, so both are accepted.
            QVERIFY(fx.prompter().last().text.contains(wdp) ||
                    fx.prompter().last().text.contains(QDir::toNativeSeparators(wdp)));
            // The one c.dwg entry is still there, so nothing was cleared before the read failed.
            QCOMPARE(w->queuePane()->count(), 1);
            p->cmdClose->click();
        });
        w->fileSelector()->File1_DblClick();
        QVERIFY(modals.allAnswered());
        // No launcher call opened anything, so none of the buttons used opened the project file.
        QVERIFY(opened(fx.launcher()).isEmpty());
    }
};

// A full application object, as these tests show widgets.
QTEST_MAIN(TestUtilityWindows)
#include "tst_utilitywindows.moc"
