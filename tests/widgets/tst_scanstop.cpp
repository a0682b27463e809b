/*
 * Tests the scan window and the list helpers that report through it or through prompts.
 * frmScanStop is a single shared window that instance() loads on first use. SearchFilesIntoList
 * reads its stop request to end a walk early, and writes the found count to its label. The
 * duplicate and clipboard helpers report through the fixture's scripted prompter. The window
 * outlives each test, so a test that sets the stop request or shows the window clears it before
 * ending, and the next walk clears it again before starting.
 */
#include "core/listutils.h"
#include "core/mainsettings.h"
#include "testsupport.h"
#include "widgets/frmScanStop.h"
#include "widgets/listwidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;

class TestScanStop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadResetsAndStopSets();
    void walkIntoListWidget();
    void removeDuplicatesInListWidget();
    void copyListToClipboard();
};

void TestScanStop::loadResetsAndStopSets()
{
    // The fixture watches the window's globals, so the stop request and shown state set below must
    // be put back before this scope ends.
    test::Fixture fx;
    QVERIFY(!frmScanStop::isLoaded());
    frmScanStop *w = frmScanStop::instance(); // the load
    QVERIFY(!w->stopRequested());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Scanning..."));
    QCOMPARE(w->findChild<QLabel *>("lblScanned")->text(), QStringLiteral("Preparing..."));
    QPushButton *stop = w->findChild<QPushButton *>("cmdCancel");
    QCOMPARE(stop->text(), QStringLiteral("&Stop"));
    QVERIFY(!w->isModal());

    QVERIFY(w->showScan());
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(w->stopRequested()); // the window's own request, which the scans it is passed to read
    QVERIFY(w->isVisible());     // stays shown
    QCOMPARE(frmScanStop::instance(), w);
    QVERIFY(w->stopRequested()); // no second load

    // A walk given the window ends after its first entry while Stop is down.
    QTemporaryDir tmp;
    // With Stop already down, the walk takes one of these two files and then ends.
    for (const char *name : {"/a.dwg", "/b.dwg"}) {
        QFile f(tmp.path() + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList found;
    SearchFilesIntoList(tmp.path(), QStringLiteral("*.dwg"), found, w);
    QCOMPARE(found.size(), 1);
    w->setStopRequested(false);
    w->hideScan();
}

void TestScanStop::walkIntoListWidget()
{
    QTemporaryDir tmp;
    QDir().mkpath(tmp.path() + "/s");
    for (const char *name : {"/a.dwg", "/s/b.DWG", "/s/c.txt"}) {
        QFile f(tmp.path() + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The shared window may still hold a stop request or a count from an earlier test.
    frmScanStop::instance()->setStopRequested(false);
    frmScanStop::instance()->setFoundFileCount(0);
    QListWidget list;
    list.addItem(QStringLiteral("first"));
    // The pattern matches regardless of case and descends into s, so b.DWG is found and c.txt is
    // not; results follow the existing "first".
    SearchFilesIntoList(tmp.path(), QStringLiteral("*.dwg"), &list);
    QCOMPARE(listEntries(&list), (QStringList{"first", tmp.path() + "/a.dwg", tmp.path() + "/s/b.DWG"}));
    QCOMPARE(frmScanStop::instance()->lblScanned->text(), QStringLiteral("2 files found"));
    QCOMPARE(frmScanStop::instance()->foundFileCount(), qint64(2));
}

void TestScanStop::removeDuplicatesInListWidget()
{
    test::Fixture fx;
    test::ScriptedPrompter &prompter = fx.prompter();
    prompter.expectMessage();
    QListWidget list;
    list.addItems({"A", "B", "a", "C", "A"});
    RemoveDuplicateListItems(&list);
    // The last of each set of equal entries stays; case-insensitively A, a, A are one entry, so 5
    // - 3 = 2 are removed, else 5 - 4 = 1.
    const QStringList expected =
        pathCaseSensitivity() == Qt::CaseInsensitive ? QStringList{"B", "C", "A"} : QStringList{"B", "a", "C", "A"};
    QCOMPARE(listEntries(&list), expected);
    QCOMPARE(prompter.last().text, QString::number(5 - expected.size()) + QStringLiteral(" Duplicate Items Removed "));
    QCOMPARE(prompter.last().style, int(vbInformation));
    QCOMPARE(prompter.last().title, appTitle());
    QVERIFY(!frmScanStop::instance()->isVisible());
}

void TestScanStop::copyListToClipboard()
{
    test::Fixture fx;
    test::ScriptedPrompter &prompter = fx.prompter();
    // One message for each of the two copies below.
    prompter.expectMessage();
    prompter.expectMessage();
    QListWidget list;
    list.addItems({"C:\\a.dwg", "C:\\b.dwg"});
    CopyListToClipboard(&list);
    // Entries are joined by CRLF, with none after the last.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("C:\\a.dwg\r\nC:\\b.dwg"));
    QCOMPARE(prompter.last().text, QStringLiteral("2 Items Copied to the Clipboard"));
    QCOMPARE(prompter.last().style, int(vbInformation));
    QCOMPARE(prompter.last().title, appTitle());
    // An empty list still copies and reports a count of 0.
    CopyListToClipboard(QStringList{});
    QCOMPARE(prompter.last().text, QStringLiteral("0 Items Copied to the Clipboard"));
    QVERIFY(prompter.allUsed());
}

QTEST_MAIN(TestScanStop)
#include "tst_scanstop.moc"
