// The File Lists window as the program builds it, on the test's own DATA folder: saving the queue
// byte for byte, the list filters, loading a list with the main window's steps, a list that cannot
// be read, the lines the queue refuses, renaming without replacing, deleting and viewing.

#include "core/fileio.h"
#include "core/mainsettings.h"
#include "core/scriptfacts.h"
#include "mainwin/queuelistview.h"
#include "mainwindowfixture.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "testsupport.h"
#include "utilities/frmFileListRename.h"
#include "utilities/frmFileLists.h"
#include "widgets/filelistbox.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace tess;

namespace {

QStringList listed(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Returns true only when the name is listed and exactly one row ends up selected, so each caller's
// QVERIFY fails instead of letting a later click act on an earlier selection.
bool select(frmFileLists *f, const QString &name)
{
    const QList<QListWidgetItem *> found = f->File1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    f->File1->setCurrentItem(found.first());
    return f->File1->selectedRows().size() == 1;
}

// This helper and the next are not opposites: when the three buttons differ in state, both return
// false, so each test asserts the state it means.
bool fileButtonsEnabled(const frmFileLists *f)
{
    return f->cmdView->isEnabled() && f->cmdRename->isEnabled() && f->cmdDelete->isEnabled();
}

bool fileButtonsDisabled(const frmFileLists *f)
{
    return !f->cmdView->isEnabled() && !f->cmdRename->isEnabled() && !f->cmdDelete->isEnabled();
}

// Lists plain files only, sorted without regard to case, so a whole folder can be compared with
// one QCOMPARE before and after an action.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The main window on the fixture's program folder, and the File Lists window opened from it.
struct Window : test::MainWindowFixture {
    // prepare runs on the settings before the main window is built; the delete test uses it to
    // name the text editor that "View" launches.
    explicit Window(const test::Fixture &fx, const std::function<void(MainSettings &)> &prepare = {})
        : MainWindowFixture(fx.path(), prepare)
    {
    }
    QueuePane *queue() const { return w->queuePane(); }
    QStringList entries() const { return queue()->queueEntries(); }

    // Opens the File Lists window with the button "File&Lists" and runs act in it, then the
    // further actions for the windows act opens; act ends the window (a load, "&Close", ...).
    void inFileLists(const std::function<void(frmFileLists *)> &act,
                     const QList<std::function<void(QWidget *)>> &more = {}, QAction *through = nullptr)
    {
        // The answers are queued before the click because the File Lists window is modal, so the
        // click does not return until act has closed or hidden it. The queued answers run in
        // order: act first, then each entry of more for a window act opens, such as the rename
        // windows.
        test::ModalGuard modals;
        modals.answerNextModal([act](QWidget *dialog) {
            auto *f = qobject_cast<frmFileLists *>(dialog);
            QVERIFY(f);
            act(f);
        });
        for (const auto &m : more)
            modals.answerNextModal(m);
        // through lets a test open the window from a menu action instead of the main window's
        // button.
        if (through)
            through->trigger();
        else
            get<QPushButton>("cmdFileList")->click();
        // Fails when a queued answer never ran, for example when the window did not open or act
        // opened fewer windows than more expects.
        QVERIFY(modals.allAnswered());
    }
};

} // namespace

class TestFileLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveWritesTheQueueByteForByte()
    {
        // The fixture's user name becomes the prefix of personalized lists: "user7" gives
        // "user7-JOB12.LST" here, and the default fixture gives "tester-" in the next test.
        test::Fixture fx(QStringLiteral("user7"));
        Window win(fx);
        // Mixed separators and a duplicate show that the queue is written unchanged and unsorted,
        // with no duplicates dropped.
        const QStringList queued{QStringLiteral("C:\\Jobs\\A 1.dwg"), QStringLiteral("/srv/jobs/b.DWG"),
                                 QStringLiteral("/srv/jobs/b.DWG")};
        win.queue()->setQueueEntries(queued);
        win.inFileLists([&](frmFileLists *f) {
            QVERIFY(f->cmdSaveNew->isEnabled());
            QVERIFY(f->cmdDelete->isEnabled()); // enabled at first, with nothing selected
            f->txtbxListName->setText(QStringLiteral("JOB12.LST"));
            // ".LST" is added even to a name that already ends in it: "JOB12.LST" is saved as
            // "JOB12.LST.LST".
            f->cmdSaveNew->click();
            f->txtbxListName->setText(QStringLiteral("JOB12"));
            // The personalized save adds the user prefix with a dash and ".LST", giving
            // "user7-JOB12.LST".
            f->cmdSavePersonalized->click();
            QCOMPARE(listed(f->File1),
                     QStringList({QStringLiteral("JOB12.LST.LST"), QStringLiteral("user7-JOB12.LST")}));
            // A save refreshes the list and leaves no row selected, so View, Rename and Delete are
            // all off.
            QVERIFY(fileButtonsDisabled(f));
            QCOMPARE(f->txtbxListName->text(), QStringLiteral("JOB12")); // the name stays
            QVERIFY(f->isVisible());
            f->cmdExit->click();
        });
        // Each entry is followed by CR LF, including the last, and both files hold the same bytes.
        const QByteArray bytes("C:\\Jobs\\A 1.dwg\r\n/srv/jobs/b.DWG\r\n/srv/jobs/b.DWG\r\n");
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("JOB12.LST.LST")), bytes);
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("user7-JOB12.LST")), bytes);

        // Saving again under the same name replaces the list without a question.
        win.queue()->setQueueEntries({QStringLiteral("/x.dwg")});
        win.inFileLists([&](frmFileLists *f) {
            QCOMPARE(f->txtbxListName->text(), QStringLiteral("JOB12")); // "&Close" only hid the window
            f->cmdSaveNew->click();
            f->cmdExit->click();
        });
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("JOB12.LST")), QByteArray("/x.dwg\r\n"));
        // No message was queued on the prompter, so allUsed also confirms that no question or
        // alert was shown.
        QVERIFY(fx.prompter().allUsed());
    }

    void emptyQueueAndEmptyNameAndBadNames()
    {
        test::Fixture fx;
        Window win(fx);
        // This snapshot of the program folder shows later that a name such as "..\..\x" wrote
        // nothing outside DATA.
        const QStringList programFiles = filesIn(fx.path());
        win.inFileLists([&](frmFileLists *f) {
            // With an empty queue, only the plain save is off; the personalized save stays on and,
            // once given a name, writes a zero-byte list.
            QVERIFY(!f->cmdSaveNew->isEnabled());
            QVERIFY(f->cmdSavePersonalized->isEnabled());
            f->cmdSavePersonalized->click(); // empty name: nothing, silently
            QCOMPARE(filesIn(fx.data()), QStringList());
            f->txtbxListName->setText(QStringLiteral("EMPTY"));
            f->cmdSavePersonalized->click();
            QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("tester-EMPTY.LST")), QByteArray());
            // A name that cannot name a file in DATA writes nothing and says which characters.
            for (const QString &bad : {QStringLiteral("..\\..\\x"), QStringLiteral("a/b"), QStringLiteral("a:b"),
                                       QStringLiteral("tab\there")}) {
                // One message is expected for each bad name, so each refused save shows exactly
                // one alert.
                fx.prompter().expectMessage();
                f->txtbxListName->setText(bad);
                f->cmdSavePersonalized->click();
                QVERIFY(fx.prompter().last().text.startsWith(
                    QLatin1String("File names cannot contain the following characters...\r\n\r\n")));
                QCOMPARE(fx.prompter().last().title, QStringLiteral("Tessaline Alert"));
            }
            QCOMPARE(filesIn(fx.data()), QStringList{QStringLiteral("tester-EMPTY.LST")});
            QCOMPARE(filesIn(fx.path()), programFiles);
            // Enter in the name box presses "&Close": the window hides without saving.
            f->txtbxListName->setText(QStringLiteral("NOT SAVED"));
            QTest::keyClick(f->txtbxListName, Qt::Key_Return);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(filesIn(fx.data()), QStringList{QStringLiteral("tester-EMPTY.LST")});
        QVERIFY(fx.prompter().allUsed());
    }

    void aFailedSaveIsReportedAndKeepsTheOldList()
    {
        test::Fixture fx;
        const QString path = fx.writeFile(QStringLiteral("DATA/KEEP.LST"), "old\r\n");
        // The list is made read-only so the save fails; its write permission is restored at the
        // end so the fixture can remove the file.
        QVERIFY(setReadOnlyFile(path, true).ok());
        Window win(fx);
        win.queue()->setQueueEntries({QStringLiteral("/new.dwg")});
        fx.prompter().expectMessage();
        win.inFileLists([&](frmFileLists *f) {
            // The expected message names the existing KEEP.LST path, so the typed "keep" resolves
            // to the list already there regardless of case.
            f->txtbxListName->setText(QStringLiteral("keep"));
            f->cmdSaveNew->click();
            f->cmdExit->click();
        });
        QVERIFY(fx.prompter().last().text.startsWith(QStringLiteral("The list could not be saved:\r\n") + path));
        QCOMPARE(test::fileBytes(path), QByteArray("old\r\n"));
        QVERIFY(setReadOnlyFile(path, false).ok());
    }

    void filters()
    {
        test::Fixture fx(QStringLiteral("user7"));
        // Nine files cover lists and text files in both cases, a personal list with and without
        // the dash, a file of another type, and a name that holds the user name but does not start
        // with it.
        for (const char *name : {"a.lst", "B.LST", "user7-JOB12.LST", "user7project.lst", "c.txt", "D.TXT",
                                 "user7-y.txt", "other.dat", "!Skipped_user7.lst"})
            fx.writeFile(QStringLiteral("DATA/") + QLatin1String(name), "x\r\n");
        Window win(fx);
        win.inFileLists([&](frmFileLists *f) {
            // The default view shows ".lst" files in any case, sorted without regard to case, so
            // "!Skipped_user7.lst" comes first and every ".txt" and ".dat" file is left out.
            const QStringList lists{QStringLiteral("!Skipped_user7.lst"), QStringLiteral("a.lst"),
                                    QStringLiteral("B.LST"), QStringLiteral("user7-JOB12.LST"),
                                    QStringLiteral("user7project.lst")};
            QCOMPARE(listed(f->File1), lists);
            QVERIFY(select(f, QStringLiteral("a.lst")));
            QVERIFY(fileButtonsEnabled(f));
            // Changing the filter clears the selection. "Personal only" keeps names that begin
            // with "user7", with or without a dash, and drops "!Skipped_user7.lst".
            f->chkShowPersonal->setChecked(true);
            QVERIFY(fileButtonsDisabled(f));
            QCOMPARE(listed(f->File1),
                     QStringList({QStringLiteral("user7-JOB12.LST"), QStringLiteral("user7project.lst")}));
            f->chkShowTXT->setChecked(true); // unticks "Show Personal Only"
            QVERIFY(!f->chkShowPersonal->isChecked());
            QCOMPARE(listed(f->File1),
                     QStringList({QStringLiteral("c.txt"), QStringLiteral("D.TXT"), QStringLiteral("user7-y.txt")}));
            f->chkShowTXT->setChecked(false);
            QCOMPARE(listed(f->File1), lists);
            // A list that appears meanwhile shows after a click on the frame.
            fx.writeFile(QStringLiteral("DATA/new.LST"), "");
            // The list is not watched; it only rereads DATA when refreshed, as by this click.
            f->Frame2_Click();
            QVERIFY(listed(f->File1).contains(QStringLiteral("new.LST")));
            f->cmdExit->click();
        });
    }

    void loadRunsTheMainWindowSteps()
    {
        test::Fixture fx;
        // CR, LF and CR LF each end a line, so the file yields three entries, with no empty entry
        // after the final CR LF.
        fx.writeFile(QStringLiteral("DATA/JOB.LST"), "/j/c.dwg\r/j/a.dwg\n/j/b.dwg\r\n");
        Window win(fx);
        // A script and disabled buttons and menu item set the scene, so the checks after the load
        // show that loading turns them back on.
        win.w->scriptFacts()->editScriptText(QStringLiteral("ZOOM E"));
        win.queue()->setQueueEntries({QStringLiteral("/old/z.dwg")});
        win.w->setCreateButtonsEnabled(false);
        win.w->findChild<QAction *>(QStringLiteral("mnuQueueUpperCase"))->setEnabled(false);
        // With ascending automatic sort, the loaded c, a, b become a, b, c. With immediate META
        // scanning, a single scan request with true is expected.
        mainSettings().AutoSortEnabled = 1;
        mainSettings().AutoSortType = 0; // ascending
        mainSettings().METAEnabled = 1;
        mainSettings().METAImmediate = 1;
        QSignalSpy meta(&win.app->app(), &Application::metaScanRequested);
        QPointer<frmFileLists> lists;
        win.inFileLists([&](frmFileLists *f) {
            lists = f;
            QVERIFY(select(f, QStringLiteral("JOB.LST")));
            f->File1_dblClick();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(win.entries(),
                 QStringList({QStringLiteral("/j/a.dwg"), QStringLiteral("/j/b.dwg"), QStringLiteral("/j/c.dwg")}));
        QVERIFY(test::windowControl<QPushButton>(win.w, "Command1_Compile")->isEnabled());
        QVERIFY(test::windowControl<QPushButton>(win.w, "cmdCreateAndRun")->isEnabled());
        QVERIFY(win.w->findChild<QAction *>(QStringLiteral("mnuQueueUpperCase"))->isEnabled());
        // The "=" marks around the button text and the list's tooltip show which list is loaded.
        QCOMPARE(win.get<QPushButton>("cmdFileList")->text(), QStringLiteral("=File&Lists="));
        QCOMPARE(win.get<QueueListView>("List1")->toolTip(), QStringLiteral("FileList: \"JOB.LST\" is Loaded"));
        QCOMPARE(meta.size(), 1);
        QCOMPARE(meta.first().first().toBool(), true);
        // The QPointer still holds the window, so a load only hides it; the next opening below
        // reuses the same window.
        QVERIFY(lists); // hidden, not discarded

        // Appending: the list's lines after the queue, duplicates included; no automatic sort now.
        mainSettings().AutoSortEnabled = 0;
        mainSettings().METAEnabled = 0;
        win.queue()->setQueueEntries({QStringLiteral("/j/b.dwg")});
        win.inFileLists([&](frmFileLists *f) {
            // The same window is reopened, so the filter and tick box keep their state between
            // openings.
            QCOMPARE(f, lists.data());
            f->chkClearList->setChecked(true);
            QVERIFY(select(f, QStringLiteral("JOB.LST")));
            f->File1_dblClick();
        });
        QCOMPARE(win.entries(), QStringList({QStringLiteral("/j/b.dwg"), QStringLiteral("/j/c.dwg"),
                                             QStringLiteral("/j/a.dwg"), QStringLiteral("/j/b.dwg")}));
        // METAEnabled is now 0, so the append adds no second scan request.
        QCOMPARE(meta.size(), 1);
        QCOMPARE(test::windowControl<QLabel>(win.w, "lblFilesInQueue")->text(),
                 QStringLiteral("Queue = 4")); // the opener's refresh
        QVERIFY(fx.prompter().allUsed());
    }

    void anEmptyListEmptiesTheQueue()
    {
        test::Fixture fx;
        // A zero-byte list still counts as a load: the queue is emptied and the button gets its
        // marks, while Compile stays off with nothing queued.
        fx.writeFile(QStringLiteral("DATA/EMPTY.LST"), "");
        Window win(fx);
        win.queue()->setQueueEntries({QStringLiteral("/old/z.dwg")});
        win.inFileLists([&](frmFileLists *f) {
            QVERIFY(select(f, QStringLiteral("EMPTY.LST")));
            f->File1_dblClick();
        });
        QCOMPARE(win.entries(), QStringList());
        QCOMPARE(win.get<QPushButton>("cmdFileList")->text(), QStringLiteral("=File&Lists="));
        QVERIFY(!test::windowControl<QPushButton>(win.w, "Command1_Compile")->isEnabled());
    }

    void aVanishedListLeavesTheQueueAndMarks()
    {
        test::Fixture fx;
        const QString path = fx.writeFile(QStringLiteral("DATA/GONE.LST"), "/g.dwg\r\n");
        Window win(fx);
        const QStringList queued{QStringLiteral("/keep/1.dwg"), QStringLiteral("/keep/2.dwg")};
        win.queue()->setQueueEntries(queued);
        // Marks from an earlier load must survive the failed load, as the checks after the window
        // closes show.
        win.queue()->setLoadedListMarks(QStringLiteral("JOB.LST")); // the queue is a list loaded before
        fx.prompter().expectMessage();
        win.inFileLists([&](frmFileLists *f) {
            QVERIFY(select(f, QStringLiteral("GONE.LST")));
            QVERIFY(QFile::remove(path)); // deleted by someone else after it was listed
            // The failed read keeps the window open and refreshes the list, which now shows
            // nothing.
            f->File1_dblClick();
            QVERIFY(f->isVisible());
            QCOMPARE(listed(f->File1), QStringList());
            f->cmdExit->click();
        });
        // The message takes the form "Error <number> (<description>) in procedure <name> of Form
        // <name>", with no path for a missing file.
        QCOMPARE(fx.prompter().last().text,
                 QStringLiteral("Error 53 (File not found) in procedure File1_dblClick of Form frmFileLists"));
        QCOMPARE(win.entries(), queued);
        QCOMPARE(win.get<QPushButton>("cmdFileList")->text(), QStringLiteral("=File&Lists="));
        QCOMPARE(win.get<QueueListView>("List1")->toolTip(), QStringLiteral("FileList: \"JOB.LST\" is Loaded"));
    }

    // A list that is not text is named with its reason on a line of its own, the error's own
    // description in the parentheses.
    void aListThatIsNotTextIsNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The length 10 is given so the embedded NUL is kept instead of ending the byte string.
        QTest::newRow("NULs") << QByteArray("/g\0.dwg\r\n", 10)
                              << "It is not text: it holds bytes that no text encoding reads (NUL characters "
                                 "without a byte-order mark)";
        // Seven bytes: a two-byte mark and five more, which cannot all be whole two-byte
        // characters.
        QTest::newRow("UTF-16 cut short") << QByteArray("\xFF\xFE/\0g\0.", 7)
                                          << "It is not text: it starts with the byte-order mark of UTF-16 but "
                                             "holds an odd number of bytes (cut short in a character)";
    }
    void aListThatIsNotTextIsNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        test::Fixture fx;
        const QString path = fx.writeFile(QStringLiteral("DATA/BINARY.LST"), bytes);
        Window win(fx);
        const QStringList queued{QStringLiteral("/keep/1.dwg")};
        win.queue()->setQueueEntries(queued);
        fx.prompter().expectMessage();
        win.inFileLists([&](frmFileLists *f) {
            QVERIFY(select(f, QStringLiteral("BINARY.LST")));
            f->File1_dblClick();
            QVERIFY(f->isVisible());
            f->cmdExit->click();
        });
        // Unlike the missing-file case, the message adds a second line with the full path and the
        // reason.
        QCOMPARE(
            fx.prompter().last().text,
            QStringLiteral("Error 75 (Path/File access error) in procedure File1_dblClick of Form frmFileLists\r\n") +
                path + QStringLiteral(": ") + reason);
        QCOMPARE(win.entries(), queued);
    }

    void aFileWithNoUsableEntryLeavesTheQueue()
    {
        test::Fixture fx;
        // A text file of another kind: every line refused by the queue's check.
        fx.writeFile(QStringLiteral("DATA/NOTES.LST"), "\"quoted\"\r\nctl\x01\r\n");
        Window win(fx);
        const QStringList queued{QStringLiteral("/keep/1.dwg")};
        win.queue()->setQueueEntries(queued);
        fx.prompter().expectMessage();
        win.inFileLists([&](frmFileLists *f) {
            QVERIFY(select(f, QStringLiteral("NOTES.LST")));
            f->File1_dblClick();
            QVERIFY(f->isVisible());
            f->cmdExit->click();
        });
        QVERIFY(fx.prompter().last().text.startsWith(QLatin1String("2 entries were not added")));
        QCOMPARE(win.entries(), queued);
        QCOMPARE(win.get<QPushButton>("cmdFileList")->text(), QStringLiteral("File&Lists"));
    }

    void linesTheQueueRefusesAreNamed()
    {
        test::Fixture fx;
        fx.writeFile(QStringLiteral("DATA/MIXED.LST"),
                     "/ok/a.dwg\r\n\"/q/b.dwg\"\r\n/c/c\x01.dwg\r\n\r\n /ok/blank lead.dwg\r\n");
        Window win(fx);
        fx.prompter().expectMessage();
        win.inFileLists([&](frmFileLists *f) {
            QVERIFY(select(f, QStringLiteral("MIXED.LST")));
            f->File1_dblClick();
        });
        QCOMPARE(win.entries(), QStringList({QStringLiteral("/ok/a.dwg"), QStringLiteral(" /ok/blank lead.dwg")}));
        const QString text = fx.prompter().last().text;
        QVERIFY2(text.startsWith(QLatin1String("3 entries were not added")), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("\"/q/b.dwg\"")));
        QVERIFY(text.contains(QLatin1String("\n(empty)")));
    }

    void renameAsksForTheExtensionAndNeverReplaces()
    {
        test::Fixture fx;
        const QString a = fx.writeFile(QStringLiteral("DATA/A.LST"), "a\r\n");
        const QString b = fx.writeFile(QStringLiteral("DATA/b.lst"), "b\r\n");
        Window win(fx);
        // Builds the answer for one rename window: the old name is shown read-only, the new name
        // box starts with it, and a refused OK leaves the window open with the typed text, which
        // the answer then closes.
        auto renameTo = [&](const QString &name, const QString &newName) {
            return [name, newName](QWidget *dialog) {
                auto *r = qobject_cast<frmFileListRename *>(dialog);
                QVERIFY(r);
                QCOMPARE(r->windowTitle(), QStringLiteral("Rename FileList"));
                QCOMPARE(r->tbOldName->text(), name);
                QCOMPARE(r->tbNewName->text(), name);
                QVERIFY(!r->tbOldName->isEnabled());
                r->tbNewName->setText(newName);
                r->cmdOk->click();
                if (r->isVisible()) { // refused: the window stays with the typed name
                    QCOMPARE(r->tbNewName->text(), newName);
                    r->close();
                }
            };
        };
        // Four messages in the order the renames raise them. The fifth rename, to job15.txt,
        // already has an extension and raises none.
        fx.prompter().expectMessage();      // B.LST is taken (b.lst)
        fx.prompter().expectMessage(vbNo);  // JOB13: no extension added
        fx.prompter().expectMessage(vbYes); // job14: ".LST" added
        fx.prompter().expectMessage();      // a:b cannot name a file
        win.inFileLists(
            [&](frmFileLists *f) {
                QVERIFY(select(f, QStringLiteral("A.LST")));
                f->cmdRename->click();
                // A refused rename still refreshes the list and clears the selection; both files
                // keep their bytes.
                QVERIFY(fileButtonsDisabled(f));
                QCOMPARE(fx.prompter().last().text,
                         QStringLiteral("A file by that name already exists.\r\n\r\nPlease delete or rename it."));
                QCOMPARE(fx.prompter().last().title, QStringLiteral("Ooops"));
                QCOMPARE(test::fileBytes(a), QByteArray("a\r\n"));
                QCOMPARE(test::fileBytes(b), QByteArray("b\r\n"));

                QVERIFY(select(f, QStringLiteral("A.LST")));
                f->cmdRename->click();
                QCOMPARE(fx.prompter().last().title, QStringLiteral("Ooops..."));
                QCOMPARE(fx.prompter().last().text, QStringLiteral("You have not indicated a valid file extension."
                                                                   "\r\n\r\nWould you like me to add it for you?"));
                // Answering No renames A.LST to "JOB13" with no extension, so the ".lst" filter
                // hides it.
                QCOMPARE(listed(f->File1), QStringList{QStringLiteral("b.lst")}); // JOB13 no longer matches

                QVERIFY(select(f, QStringLiteral("b.lst")));
                f->cmdRename->click();
                QVERIFY(select(f, QStringLiteral("job14.LST")));
                f->cmdRename->click(); // a:b
                QVERIFY(select(f, QStringLiteral("job14.LST")));
                f->cmdRename->click(); // job15.txt asks nothing
                f->cmdExit->click();
            },
            {renameTo(QStringLiteral("A.LST"), QStringLiteral("B.LST")),
             renameTo(QStringLiteral("A.LST"), QStringLiteral("JOB13")),
             renameTo(QStringLiteral("b.lst"), QStringLiteral("job14")),
             renameTo(QStringLiteral("job14.LST"), QStringLiteral("a:b")),
             renameTo(QStringLiteral("job14.LST"), QStringLiteral("job15.txt"))});
        // Of the three original names only the renamed ones remain: "JOB13" holds A.LST's bytes,
        // and b.lst went through job14.LST to job15.txt.
        QCOMPARE(filesIn(fx.data()), QStringList({QStringLiteral("JOB13"), QStringLiteral("job15.txt")}));
        QCOMPARE(test::fileBytes(fx.data() + QStringLiteral("JOB13")), QByteArray("a\r\n"));
        QVERIFY(fx.prompter().allUsed());
    }

    void deleteNamesAFailureAndViewOpensTheEditor()
    {
        test::Fixture fx;
        const QString keep = fx.writeFile(QStringLiteral("DATA/KEEP.LST"), "k\r\n");
        const QString drop = fx.writeFile(QStringLiteral("DATA/DROP LIST.LST"), "d\r\n");
        QVERIFY(setReadOnlyFile(keep, true).ok());
        // A read-only KEEP.LST makes its delete fail. Only one message is queued, for that
        // failure, so deleting DROP LIST.LST asks nothing.
        Window win(fx, [](MainSettings &s) { s.TextEditor = QStringLiteral("myeditor"); });
        fx.prompter().expectMessage();
        win.inFileLists([&](frmFileLists *f) {
            QVERIFY(select(f, QStringLiteral("DROP LIST.LST")));
            f->cmdView->click();
            QVERIFY(f->isVisible());
            f->cmdDelete->click();
            QVERIFY(!QFileInfo::exists(drop));
            QVERIFY(select(f, QStringLiteral("KEEP.LST")));
            f->cmdDelete->click();
            QVERIFY(fileButtonsDisabled(f));
            // The failed delete refreshes the list, which still shows KEEP.LST with nothing
            // selected.
            QCOMPARE(listed(f->File1), QStringList{QStringLiteral("KEEP.LST")});
            f->cmdExit->click();
        });
        // View launches the configured editor once, with the list's full path as one argument
        // despite the space in its name, and leaves the File Lists window open.
        QCOMPARE(fx.launcher().calls.size(), 1);
        QCOMPARE(fx.launcher().calls.first().program, QStringLiteral("myeditor"));
        QCOMPARE(fx.launcher().calls.first().arguments, QStringList{drop});
        QVERIFY(fx.prompter().last().text.startsWith(QStringLiteral("The list could not be deleted:\r\n") + keep));
        QVERIFY(QFileInfo::exists(keep));
        QVERIFY(setReadOnlyFile(keep, false).ok());
    }

    void theQueueMenuItemOpensTheWindowAndTheCloseBoxDiscardsIt()
    {
        test::Fixture fx;
        Window win(fx);
        QMenu *queueMenu = win.w->menu(MainMenu::Queue);
        const QList<QAction *> items = queueMenu->actions();
        QAction *item = win.w->findChild<QAction *>(QStringLiteral("mnuFileLists"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("&File Lists"));
        // The menu item must be the Queue menu's last action, directly after the item named
        // mnublank004.
        QCOMPARE(items.last(), item);
        QCOMPARE(items.at(items.size() - 2)->objectName(), QStringLiteral("mnublank004"));
        QPointer<frmFileLists> first;
        win.inFileLists(
            [&](frmFileLists *f) {
                first = f;
                f->txtbxListName->setText(QStringLiteral("typed"));
                f->chkShowTXT->setChecked(true);
                // The close box, unlike "&Close", discards the window.
                f->close();
            },
            {}, item);
        // Delivers the pending deferred deletes so the QPointer can show that the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        win.inFileLists([&](frmFileLists *f) {
            // A new window is built, so the typed name and the ticked TXT filter are lost, unlike
            // after "&Close", which only hides the window.
            QVERIFY(f->txtbxListName->text().isEmpty());
            QVERIFY(!f->chkShowTXT->isChecked());
            f->cmdExit->click();
        });
    }
};

// QTEST_MAIN supplies the application object and main(). The .moc include is needed because the
// Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestFileLists)
#include "tst_filelists.moc"
