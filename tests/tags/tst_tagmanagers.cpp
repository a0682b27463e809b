// The two tag managers and the projects folder picker through their controls, built as the program
// builds them: the user tag manager with its settings, checks and templates, the project tag
// manager with its files and index, and the picker.

#include "app/application.h"
#include "appwindow.h"
#include "batch/projecttags.h"
#include "core/fileio.h"
#include "core/mainsettings.h"
#include "core/mainsettingsio.h"
#include "core/settingsstore.h"
#include "mainwin/frmMain.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "tags/frmProjectTagManager.h"
#include "tags/frmProjectTagManagerFS.h"
#include "tags/frmVARSetup.h"
#include "tags/projectfiles.h"
#include "tags/tagmanagers.h"
#include "testsupport.h"
#include "uitest.h"
#include "widgets/dirlistbox.h"
#include "widgets/programfont.h"
#include "widgets/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace tess;

namespace {

// Each line is encoded as UTF-8 and given its own CRLF, the last one included, so {"a","b"}
// becomes "a\r\nb\r\n" and a count of "\r\n" in the result equals the number of lines. An empty
// list gives an empty array.
QByteArray crlfLines(const QStringList &lines)
{
    QByteArray b;
    for (const QString &l : lines)
        b += l.toUtf8() + "\r\n";
    return b;
}

// A project file: the pattern, then the values prefix1, prefix2, ... (count of them).
QByteArray projectBytes(const QString &pattern, const QString &prefix, int count = kProjectValueCount)
{
    // The pattern goes first, then prefix1 up to prefix<count>. With prefix "a" and count 3 the
    // bytes are "pattern\r\na1\r\na2\r\na3\r\n". The default count writes one value per project
    // box, while a smaller count such as 10 makes a short file whose later lines are absent.
    QStringList lines{pattern};
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return crlfLines(lines);
}

// The tests use this list in two ways: empty means the manager stored nothing, and a size of 58
// means a full store took place. Any stored key added or dropped changes that total.
QStringList userTagKeys() { return SettingsStore::instance().keys(QStringLiteral("UserTags")); }

QString storedUserTag(const char *key)
{
    return SettingsStore::instance().read(QStringLiteral("UserTags"), QLatin1String(key), QStringLiteral("<none>"));
}

// This stands for the user picking a row, by making the exact-match item current. When nothing
// matches, the QVERIFY2 failure is recorded with the entry's text and only this helper returns;
// the calling test then runs on to its next check.
void selectRow(QListWidget *list, const QString &entry)
{
    const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(entry));
    list->setCurrentItem(found.first());
}

// Texts are collected in display order, so a comparison against this list checks the list's
// sorting as well as its contents.
QStringList listed(const QListWidget *list)
{
    QStringList l;
    for (int i = 0; i < list->count(); ++i)
        l << list->item(i)->text();
    return l;
}

// The combo's entries are taken in index order. The edit text is not included, so a typed name
// that was never added does not appear here.
QStringList comboEntries(const QComboBox *box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Named controls that overlap a sibling, in the window and in each frame and tab page.
QStringList overlaps(const QWidget *window)
{
    // Problems come back as "a/b" for two siblings that overlap and "a outside c" for a control
    // that extends past its container. An empty list means the layout passed.
    QStringList found;
    QList<const QWidget *> containers{window};
    // Group boxes and tab pages become containers of their own. A tab page is recognised because
    // its parent is the tab widget's internal stacked widget, which carries that object name.
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<const QGroupBox *>(w) ||
            (w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("qt_tabwidget_stackedwidget")))
            containers << w;
    }
    for (const QWidget *c : containers) {
        QList<const QWidget *> kids;
        // Only direct children that are named, are not Qt internals (prefix "qt_") and are not
        // top-level windows are compared. An unnamed control is not checked at all.
        for (const QWidget *k : c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!k->objectName().isEmpty() && !k->objectName().startsWith(QLatin1String("qt_")) && !k->isWindow())
                kids << k;
        }
        // Every pair is tested once, with j starting after i, so with three named controls the
        // pairs are (0,1), (0,2) and (1,2).
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j)
                if (kids[i]->geometry().intersects(kids[j]->geometry()))
                    found << kids[i]->objectName() + QLatin1Char('/') + kids[j]->objectName();
        // Every control inside its container.
        for (const QWidget *k : kids)
            if (c != window || !k->isWindow())
                if (!QRect(QPoint(0, 0), c->size()).contains(k->geometry()))
                    found << k->objectName() + QStringLiteral(" outside ") + c->objectName();
    }
    return found;
}

void focusOut(QWidget *w, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent e(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Every test function gets a fresh fixture and a main window built from that fixture's settings
// store, through init and cleanup. The managers are reached through the window or built on their
// own.
class TestTagManagers : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    // The main window is rebuilt by build(). cleanup resets it before the fixture, so the window
    // is destroyed while the fixture still exists.
    std::unique_ptr<test::AppWindow> m_window;

    test::Fixture &fx() { return *m_fx; }
    // The manager is looked up by object name on each call, so after build() it returns the one
    // belonging to the new window.
    TagManagers *managers() { return (*m_window)->findChild<TagManagers *>(QStringLiteral("tagManagers")); }
    frmVARSetup *user() { return managers()->userTagManager(); }
    // The main window built now, from the settings store as the test prepared it.
    void build()
    {
        // The old window is destroyed first. The global settings are then reset to defaults and
        // reloaded from the store, so values a test wrote with writeSetting show up in the window
        // created next.
        m_window.reset();
        mainSettings() = MainSettings();
        loadMainSettings(mainSettings());
        m_window = std::make_unique<test::AppWindow>();
    }
    // This builds a project manager on its own, outside the main window. The lambda holds its own
    // copy of the folder and returns it each time the manager asks; the default is an empty
    // string.
    std::unique_ptr<frmProjectTagManager> projectManager(const QString &drawingFolder = QString())
    {
        return std::make_unique<frmProjectTagManager>([drawingFolder] { return drawingFolder; });
    }

private Q_SLOTS:
    // The program's font is applied once, before any form exists, so layout checks measure
    // captions in that font.
    void initTestCase() { applyProgramFont(); }
    void init()
    {
        // The fixture must exist before build(), because the settings are loaded from the store it
        // prepares.
        m_fx = std::make_unique<test::Fixture>();
        build();
    }
    void cleanup()
    {
        // An answer that was queued but never used fails the test, and the unused answers are
        // named in the message. This catches a message box a test expected but that the code did
        // not show.
        QVERIFY2(fx().prompter().allUsed(), qPrintable(fx().prompter().unusedAnswers()));
        m_window.reset();
        m_fx.reset();
    }

    void layoutsFitAndDoNotOverlap();
    // ---- User tag manager ----
    void showsDefaultsAndClampsPadDigits();
    void okStoresEveryKeyAndAnnounces();
    void okRefusesUnusableValues_data();
    void okRefusesUnusableValues();
    void leavingCountBoxes_data();
    void leavingCountBoxes();
    void clearAllAndTheCloseBox();
    void spinnerSteps();
    void boxesDropLineBreaks();
    // ---- Templates ----
    void templateSaveListAndPick();
    void templateSaveRefusals_data();
    void templateSaveRefusals();
    void shortAndMissingTemplates();
    void readOnlyAndDelete();
    void templatesAndProjectsKeepTheirEncoding();
    // ---- Project tag manager ----
    void projectSaveNamesAndIndexOnDone();
    void writeProtectedProjectRetries();
    void loadingReadsWholeFileFirst();
    void unreadableProjectIsNamed_data();
    void unreadableProjectIsNamed();
    void switchingWithUnsavedEdits_data();
    void switchingWithUnsavedEdits();
    void deleteAsksAndActsOnListedFilesOnly();
    void makeInactiveAndActive();
    void doneAsksAndReportsTheIndex();
    void clearAsks();
    void closeBoxAsksAndDiscards();
    void pickerWritesTheEscapedFolder();
    // ---- Menus ----
    void menuItemsOpenTheManagers();
};

// ============================================================================================
// Layout
// ============================================================================================

void TestTagManagers::layoutsFitAndDoNotOverlap()
{
    // Every caption fits its place in the program's font.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("placeControls")));
    // The warning filter set just above only counts warnings raised after it, so the forms are
    // built afterwards. Any "placeControls" warning during their construction fails the test.
    frmVARSetup setup;
    auto pm = projectManager(QDir::tempPath());
    frmProjectTagManagerFS picker([] { return QDir::tempPath(); });
    // The static_casts give the braced list a single element type, which lets one loop visit all
    // three forms.
    for (const QWidget *w : {static_cast<const QWidget *>(&setup), static_cast<const QWidget *>(pm.get()),
                             static_cast<const QWidget *>(&picker)}) {
        const QStringList problems = overlaps(w);
        QVERIFY2(problems.isEmpty(),
                 qPrintable(w->objectName() + QStringLiteral(": ") + problems.join(QStringLiteral(", "))));
    }
    // The expected size is given in twips and converted with twipsToPixels, so the check follows
    // the same conversion rather than fixed pixel counts.
    QCOMPARE(setup.size(), QSize(twipsToPixels(9390), twipsToPixels(6405)));
    // The Clear All button is a child of the first tab page, so it is shown only while that page
    // is the current one.
    QCOMPARE(setup.cmdClearAllTags->parentWidget(), setup.SSTab1->widget(0));
}

// ============================================================================================
// User tag manager
// ============================================================================================

void TestTagManagers::showsDefaultsAndClampsPadDigits()
{
    frmVARSetup *m = user();
    // The user manager exists inside the main window from the start but stays hidden until it is
    // opened.
    QVERIFY(m && !m->isVisible());
    QCOMPARE(m->windowTitle(), QStringLiteral(" User Tags - Configuration"));
    QCOMPARE(m->tbCounterStart->text(), QStringLiteral("1"));
    QCOMPARE(m->tbCounterStep->text(), QStringLiteral("1"));
    QVERIFY(!m->chkPadCounter->isChecked());
    QCOMPARE(m->tbPadCounter->text(), QStringLiteral("2"));
    QCOMPARE(m->tbSheetChars->text(), QStringLiteral("3"));
    QVERIFY(m->chkTrimZeros->isChecked());
    QCOMPARE(m->tbFirstFileChars->text(), QStringLiteral("4"));
    QCOMPARE(m->tbLastFileChars->text(), QStringLiteral("2"));
    // Only the first six tags have defaults. The "&&" is compared literally, because a line edit
    // does not treat ampersands as mnemonics.
    const char *tags[] = {"GADGETS && CO.", "DOODAD DIVISION", "MODEL-A", "REVISION B", "A. DESIGNER", "B. CHECKER"};
    for (int i = 0; i < kUserTagCount; ++i)
        QCOMPARE(m->tbTag[size_t(i)]->text(), i < 6 ? QString::fromLatin1(tags[i]) : QString());
    // Five tabs of ten tags: the last tab holds tags 41 to 50, and its last label shows the tag's
    // placeholder name.
    QCOMPARE(m->SSTab1->count(), 5);
    QCOMPARE(m->SSTab1->tabText(4), QStringLiteral("41-50"));
    QCOMPARE(m->findChild<QLabel *>(QStringLiteral("lblTag50"))->text(), QStringLiteral("$TAG50$"));

    // A stored digit count outside 2 to 9 comes back within it, in the member and the spinner.
    QVERIFY(writeSetting(QStringLiteral("UserTags"), QStringLiteral("PadDigits"), QStringLiteral("15")));
    // A stored start value with leading zeros is read as a number, so "007" shows as "7" once the
    // window is rebuilt.
    QVERIFY(writeSetting(QStringLiteral("UserTags"), QStringLiteral("CounterStart"), QStringLiteral("007")));
    // The settings are written to the store first, so only a rebuilt window reads them.
    build();
    // A stored digit count of 15 lands on 9, the top of the 2 to 9 range. The global member, the
    // manager's value and the box all agree on it.
    QCOMPARE(mainSettings().PADDIGITS, qint16(9));
    QCOMPARE(user()->padDigits(), 9);
    QCOMPARE(user()->tbPadCounter->text(), QStringLiteral("9"));
    QCOMPARE(user()->tbCounterStart->text(), QStringLiteral("7"));
}

void TestTagManagers::okStoresEveryKeyAndAnnounces()
{
    frmVARSetup *m = user();
    // The spy counts settingsApplied, so the test can check that a stored Ok announces itself
    // exactly once.
    QSignalSpy applied(&m_window->app(), &Application::settingsApplied);
    m->show();
    m->tbCounterStart->setText(QStringLiteral("007"));
    m->tbTag[2]->setText(QStringLiteral("X"));
    m->chkPadCounter->setChecked(true);
    // setPadDigits sets the digit count directly, without going through the spinner.
    m->setPadDigits(4);
    // Character counts typed without leaving their boxes are stored as typed.
    m->tbLastFileChars->setText(QStringLiteral("12"));
    m->tbSheetChars->setText(QStringLiteral("5"));
    // A real click goes through the button's clicked signal. Ok stores the values, hides the
    // window and emits settingsApplied.
    m->cmdOk->click();

    QVERIFY(!m->isVisible());
    QCOMPARE(applied.count(), 1);
    // The store is checked by its whole key count, so adding or dropping a stored key changes this
    // number.
    QCOMPARE(userTagKeys().size(), 58);
    // The store keeps the box text exactly as typed ("007"), while the global member holds the
    // parsed number 7.
    QCOMPARE(storedUserTag("CounterStart"), QStringLiteral("007"));
    QCOMPARE(storedUserTag("PadCounterEnabled"), QStringLiteral("1"));
    QCOMPARE(storedUserTag("PadDigits"), QStringLiteral("4"));
    // Store keys count from 1 and the arrays from 0: TAG1 is tbTag[0], and TAG3 is tbTag[2] and
    // TAG[2].
    QCOMPARE(storedUserTag("TAG1"), QStringLiteral("GADGETS && CO."));
    QCOMPARE(storedUserTag("TAG3"), QStringLiteral("X"));
    QCOMPARE(storedUserTag("LastFileChars"), QStringLiteral("12"));
    QCOMPARE(storedUserTag("SheetChars"), QStringLiteral("5"));
    QCOMPARE(mainSettings().LASTFILECHARS, QStringLiteral("12"));
    QCOMPARE(mainSettings().SHEETCHARS, QStringLiteral("5"));
    QCOMPARE(mainSettings().COUNTERSTART, 7);
    QCOMPARE(mainSettings().PADDIGITS, qint16(4));
    QCOMPARE(mainSettings().TAG[2], QStringLiteral("X"));
    // The boxes stay as they were left.
    QCOMPARE(m->tbCounterStart->text(), QStringLiteral("007"));
}

void TestTagManagers::okRefusesUnusableValues_data()
{
    // Each row pairs a box with text that Ok must refuse, along with the expected message title
    // and the way the message names the box.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("named"); // what the message names the box by
    QTest::newRow("start word") << "tbCounterStart"
                                << "one"
                                << "Counter Value"
                                << "\"Start at\"";
    // 2147483648 is one more than the largest signed 32-bit value, so the start value cannot be
    // held.
    QTest::newRow("start above 32 bits") << "tbCounterStart"
                                         << "2147483648"
                                         << "Counter Value"
                                         << "\"Start at\"";
    QTest::newRow("step empty") << "tbCounterStep"
                                << ""
                                << "Counter Value"
                                << "\"Step\"";
    // A character count the focus never left is checked whole: the composer could not use it.
    QTest::newRow("last 1A") << "tbLastFileChars"
                             << "1A"
                             << "Filename Value"
                             << "$LASTFILECHARS$";
    QTest::newRow("first fraction") << "tbFirstFileChars"
                                    << "2.5"
                                    << "Filename Value"
                                    << "$FIRSTFILECHARS$";
    // Zero is refused because a character count must be greater than 0.
    QTest::newRow("sheet 0") << "tbSheetChars"
                             << "0"
                             << "Sheet Value"
                             << "$SHEET$";
    // 32768 is one more than the largest signed 16-bit value.
    QTest::newRow("sheet above 16 bits") << "tbSheetChars"
                                         << "32768"
                                         << "Sheet Value"
                                         << "$SHEET$";
}

void TestTagManagers::okRefusesUnusableValues()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, named);
    frmVARSetup *m = user();
    QSignalSpy applied(&m_window->app(), &Application::settingsApplied);
    // This snapshot lets the test confirm that a refused Ok changed none of the global members.
    const MainSettings before = mainSettings();
    m->show();
    // A valid change is made alongside the bad one, so a partial store would show up as a changed
    // TAG[0] or stored keys.
    m->tbTag[0]->setText(QStringLiteral("changed"));
    m->findChild<QLineEdit *>(box)->setText(text);
    // Answers are queued before the call that shows the box, because the scripted prompter answers
    // messages in the order they appear.
    fx().prompter().expectMessage(vbOK);
    // The slot is called directly instead of through a click.
    m->cmdOk_Click();

    QCOMPARE(fx().prompter().last().title, title);
    QVERIFY(m->isVisible());
    // Nothing at all is stored, not even the valid tag, so the checks finish before anything is
    // written.
    QVERIFY(userTagKeys().isEmpty());
    QCOMPARE(applied.count(), 0);
    QCOMPARE(mainSettings().TAG[0], before.TAG[0]);
    QCOMPARE(mainSettings().COUNTERSTART, before.COUNTERSTART);
    QCOMPARE(mainSettings().LASTFILECHARS, before.LASTFILECHARS);
    // The message names the box by its caption or its placeholder name, as the data row gives it.
    QVERIFY2(fx().prompter().last().text.contains(named), qPrintable(fx().prompter().last().text));
    // The box keeps what was typed.
    QCOMPARE(m->findChild<QLineEdit *>(box)->text(), text);
    // A refused Ok leaves the window shown, so it is hidden here.
    m->hide();
}

void TestTagManagers::leavingCountBoxes_data()
{
    // The expected message is left empty for rows that show none. "after" is what the box holds
    // once the focus has left it.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // "" when none
    QTest::addColumn<QString>("after");
    // Each row gives its own reset value: a sheet count of 0 goes to 1, while an empty first-file
    // count goes back to 4.
    QTest::newRow("sheet 0") << "tbSheetChars"
                             << "0"
                             << "Value must be greater than \"0\".\r\nResetting to \"1\"."
                             << "1";
    QTest::newRow("first empty") << "tbFirstFileChars"
                                 << ""
                                 << "Value must be greater than \"0\".\r\nResetting to \"4\"."
                                 << "4";
    // Kept in the box; "&Ok" refuses it.
    QTest::newRow("last 1A kept") << "tbLastFileChars"
                                  << "1A"
                                  << ""
                                  << "1A";
    QTest::newRow("sheet 12 kept") << "tbSheetChars"
                                   << "12"
                                   << ""
                                   << "12";
}

void TestTagManagers::leavingCountBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, after);
    auto *b = user()->findChild<QLineEdit *>(box);
    b->setText(text);
    // Another window taking the focus is not leaving the box.
    focusOut(b, Qt::ActiveWindowFocusReason);
    QCOMPARE(b->text(), text);
    // An answer is queued only when a message is expected, since an answer left unused fails
    // cleanup.
    if (!message.isEmpty())
        fx().prompter().expectMessage(vbOK);
    focusOut(b);
    QCOMPARE(b->text(), after);
    if (!message.isEmpty()) {
        QCOMPARE(fx().prompter().last().text, message);
        // The warning is a single OK button with the exclamation icon.
        QCOMPARE(fx().prompter().last().style, int(vbOKOnly | vbExclamation));
    }
}

void TestTagManagers::clearAllAndTheCloseBox()
{
    frmVARSetup *m = user();
    m->show();
    // Switching to the fourth tab lets the test show later that reopening returns to the first
    // tab.
    m->SSTab1->setCurrentIndex(3);
    // Answering No to the question leaves the tags untouched.
    fx().prompter().expectMessage(vbNo);
    m->cmdClearAllTags->click();
    QCOMPARE(m->tbTag[0]->text(), QStringLiteral("GADGETS && CO."));
    QCOMPARE(fx().prompter().last().title, QStringLiteral("Clear?"));
    // The second button, No, is the default, so pressing Enter would keep the tags.
    QCOMPARE(fx().prompter().last().style, int(vbYesNo | vbExclamation | vbDefaultButton2));

    // Answering Yes empties every tag box.
    fx().prompter().expectMessage(vbYes);
    m->cmdClearAllTags->click();
    for (QLineEdit *box : m->tbTag)
        QVERIFY(box->text().isEmpty());
    // The counter is edited so the test can show that the close box discards this change as well.
    m->tbCounterStart->setText(QStringLiteral("50"));

    // The close box stores nothing; the next opening shows the members on the first tab.
    m->close();
    // The close box unloads the form and stores nothing; the global members keep their values.
    QVERIFY(m->wasUnloaded());
    QVERIFY(userTagKeys().isEmpty());
    QCOMPARE(mainSettings().TAG[0], QStringLiteral("GADGETS && CO."));
    // On reload the boxes are filled from the members again, the counter goes back to 1 and the
    // first tab is current.
    m->ensureLoaded();
    QCOMPARE(m->tbTag[0]->text(), QStringLiteral("GADGETS && CO."));
    QCOMPARE(m->tbCounterStart->text(), QStringLiteral("1"));
    QCOMPARE(m->SSTab1->currentIndex(), 0);

    fx().prompter().expectMessage(vbYes);
    m->cmdClearAllTags_Click();
    m->cmdOk_Click();
    QCOMPARE(userTagKeys().size(), 58);
    QCOMPARE(storedUserTag("TAG1"), QString());
    QCOMPARE(storedUserTag("TAG50"), QString());
    QCOMPARE(mainSettings().TAG[0], QString());
}

void TestTagManagers::spinnerSteps()
{
    frmVARSetup *m = user();
    // The digit box is disabled because padding is unticked by default.
    QVERIFY(!m->tbPadCounter->isEnabled());
    // The up arrow (the scroll bar's line up) raises the count, the down arrow lowers it.
    m->vsPadCounter->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(m->tbPadCounter->text(), QStringLiteral("3"));
    // Ten more up steps from 3 would reach 13, but the count stops at 9.
    for (int i = 0; i < 10; ++i)
        m->vsPadCounter->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(m->tbPadCounter->text(), QStringLiteral("9"));
    // Ten down steps from 9 stop at 2, the bottom of the range, and the manager's digit count
    // follows the box.
    for (int i = 0; i < 10; ++i)
        m->vsPadCounter->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(m->tbPadCounter->text(), QStringLiteral("2"));
    QCOMPARE(m->padDigits(), 2);
}

void TestTagManagers::boxesDropLineBreaks()
{
    frmVARSetup *m = user();
    // CRLF, LF and a lone CR are all removed when text is set: "one\r\ntwo\nthree\r" becomes
    // "onetwothree".
    m->tbTag[9]->setText(QStringLiteral("one\r\ntwo\nthree\r"));
    QCOMPARE(m->tbTag[9]->text(), QStringLiteral("onetwothree"));
    m->tbTag[9]->setCursorPosition(3);
    // Text inserted at the cursor is filtered too: "\nX\r\n" placed after "one" leaves just "X".
    m->tbTag[9]->insert(QStringLiteral("\nX\r\n"));
    QCOMPARE(m->tbTag[9]->text(), QStringLiteral("oneXtwothree"));
    auto pm = projectManager();
    // The project manager's value and path boxes drop line breaks the same way, so "C:\\\r\n"
    // keeps only "C:\".
    pm->tbPD1[39]->setText(QStringLiteral("a\nb"));
    pm->tbPath->setText(QStringLiteral("C:\\\r\n"));
    QCOMPARE(pm->tbPD1[39]->text(), QStringLiteral("ab"));
    QCOMPARE(pm->tbPath->text(), QStringLiteral("C:\\"));
}

// ============================================================================================
// Templates
// ============================================================================================

void TestTagManagers::templateSaveListAndPick()
{
    frmVARSetup *m = user();
    m->tbTag[0]->setText(QStringLiteral("Acme Corp"));
    // The template's name comes from the combo's edit text. The save writes DATA/<name>.TAG and
    // adds the name to the list.
    m->cmbTAGSelector->setEditText(QStringLiteral("Acme"));
    m->cmdSaveTAG->click();
    QCOMPARE(comboEntries(m->cmbTAGSelector), QStringList{QStringLiteral("Acme")});
    QCOMPARE(m->cmbTAGSelector->currentText(), QStringLiteral("Acme"));
    const QByteArray bytes = test::fileBytes(fx().data() + QStringLiteral("Acme.TAG"));
    // One CRLF-ended line per tag gives 50 line ends. The changed first tag is followed by the
    // second tag's default.
    QCOMPARE(bytes.count("\r\n"), 50);
    QVERIFY(bytes.startsWith("Acme Corp\r\nDOODAD DIVISION\r\n"));

    // Another letter case names the same file; the list takes the name as typed until the next
    // refresh.
    m->tbTag[1]->setText(QStringLiteral("second save"));
    // A name that differs only in letter case writes to the existing Acme.TAG, so just one file
    // exists. The combo still gains the lower-case entry as typed.
    m->cmbTAGSelector->setEditText(QStringLiteral("acme"));
    m->cmdSaveTAG->click();
    QCOMPARE(comboEntries(m->cmbTAGSelector), (QStringList{QStringLiteral("Acme"), QStringLiteral("acme")}));
    QCOMPARE(QDir(fx().data()).entryList(QDir::Files), QStringList{QStringLiteral("Acme.TAG")});
    QVERIFY(test::fileBytes(fx().data() + QStringLiteral("Acme.TAG")).startsWith("Acme Corp\r\nsecond save\r\n"));

    // Picking it loads the boxes and the members, not the store.
    for (QLineEdit *box : m->tbTag)
        box->clear();
    m->cmbTAGSelector->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt raises only for user choices, so the
    // signal is emitted by hand to stand for a pick.
    Q_EMIT m->cmbTAGSelector->activated(0);
    QCOMPARE(m->tbTag[1]->text(), QStringLiteral("second save"));
    // Picking loads the global members from the file: TAG[0] gets the saved text, and TAG[2] keeps
    // the default the file carried.
    QCOMPARE(mainSettings().TAG[0], QStringLiteral("Acme Corp"));
    QCOMPARE(mainSettings().TAG[2], QStringLiteral("MODEL-A"));
    // The main window's status label reports the file that was found.
    QCOMPARE(test::windowControl<QLabel>(m_window->get(), "lblUpdate")->text(), QStringLiteral("Acme.TAG Found"));
    QVERIFY(userTagKeys().isEmpty());

    // Templates come from DATA itself.
    fx().writeFile(QStringLiteral("DATA/sub/Deep.TAG"), "x\r\n");
    fx().writeFile(QStringLiteral("DATA/.TAG"), "x\r\n");
    // Refreshing reads the folder again. Names are listed in upper case, so "Acme" and "acme"
    // become the single entry "ACME", and the edit text is cleared.
    m->RefreshTAGList();
    QCOMPARE(comboEntries(m->cmbTAGSelector), QStringList{QStringLiteral("ACME")});
    QVERIFY(m->cmbTAGSelector->currentText().isEmpty());
}

void TestTagManagers::templateSaveRefusals_data()
{
    // An empty name is answered with a message whose title differs from the one used for unusable
    // names.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty") << ""
                           << "Tessaline";
    // The rows cover a path separator, a wildcard, a parent-folder step, a device name, a trailing
    // dot and a double quote.
    QTest::newRow("slash") << "A/B"
                           << "Tessaline Alert";
    QTest::newRow("question mark") << "A?B"
                                   << "Tessaline Alert";
    QTest::newRow("parent folder") << "..\\Acme"
                                   << "Tessaline Alert";
    QTest::newRow("device") << "CON"
                            << "Tessaline Alert";
    QTest::newRow("trailing dot") << "Acme."
                                  << "Tessaline Alert";
    QTest::newRow("double quote") << "A\"B"
                                  << "Tessaline Alert";
}

void TestTagManagers::templateSaveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    frmVARSetup *m = user();
    m->cmbTAGSelector->setEditText(name);
    fx().prompter().expectMessage(vbOK);
    m->cmdSaveTAG_Click();
    QCOMPARE(fx().prompter().last().title, title);
    // No file is written in DATA, and no template appears in the fixture folder above it either.
    QVERIFY(QDir(fx().data()).entryList(QDir::Files).isEmpty());
    QVERIFY(QDir(fx().folder()).entryList({QStringLiteral("*.TAG")}, QDir::Files).isEmpty());
    // A refused name is not added to the list.
    QCOMPARE(m->cmbTAGSelector->count(), 0);
    // Only the slash row checks the full text: a heading, a blank line, then 24 spaces and the
    // forbidden characters, each followed by two spaces.
    if (name == QLatin1String("A/B"))
        QCOMPARE(fx().prompter().last().text,
                 QStringLiteral("File names cannot contain the following characters...\r\n\r\n") +
                     QString(24, QLatin1Char(' ')) + QStringLiteral("\\  /  :  *  ?  <  >  |  "));
}

void TestTagManagers::shortAndMissingTemplates()
{
    // A template with ten lines, where a full one has 50.
    fx().writeFile(QStringLiteral("DATA/Ten.TAG"),
                   crlfLines({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4"),
                              QStringLiteral("t5"), QStringLiteral("t6"), QStringLiteral("t7"), QStringLiteral("t8"),
                              QStringLiteral("t9"), QStringLiteral("t10")}));
    // A full template that sits outside DATA, one folder above it.
    fx().writeFile(QStringLiteral("Outside.TAG"), QByteArray("out\r\n").repeated(50));
    frmVARSetup *m = user();
    QLabel *status = test::windowControl<QLabel>(m_window->get(), "lblUpdate");
    // The label is set to a marker text so the test can tell whether applying a template reports
    // anything.
    status->setText(QStringLiteral("before"));

    // A hand-made template of 10 lines replaces tags 1 to 10 only and is not reported.
    m->applyTemplateCommand(QStringLiteral("ten"));
    QCOMPARE(m->cmbTAGSelector->currentText(), QStringLiteral("ten"));
    QCOMPARE(mainSettings().TAG[9], QStringLiteral("t10"));
    QCOMPARE(m->tbTag[9]->text(), QStringLiteral("t10"));
    QCOMPARE(mainSettings().TAG[10], QString());
    QCOMPARE(m->tbTag[1]->text(), QStringLiteral("t2"));
    QCOMPARE(status->text(), QStringLiteral("before"));

    // A missing template, or a name that leads out of DATA, changes nothing.
    for (const QString &name : {QStringLiteral("Nope"), QStringLiteral("..") + QDir::separator() + "Outside"}) {
        m->applyTemplateCommand(name);
        QCOMPARE(status->text(), QStringLiteral(".TAG File Not Found"));
        QCOMPARE(mainSettings().TAG[0], QStringLiteral("t1"));
        status->setText(QStringLiteral("before"));
    }
    // After these calls the lock is unticked and both Save and Delete are enabled.
    QVERIFY(!m->chkLock->isChecked());
    QVERIFY(m->cmdSaveTAG->isEnabled());
    QVERIFY(m->cmdDelTAG->isEnabled());
}

// A template or project written by another editor (UTF-16, Windows-1252) loads with its letters and
// is saved back in its encoding; a template or project that is not text is refused, naming the file.
void TestTagManagers::templatesAndProjectsKeepTheirEncoding()
{
    QStringList values;
    for (int i = 1; i <= kUserTagCount; ++i)
        values << QStringLiteral(u"W\u00e4nde %1").arg(i);
    // The byte-order mark FF FE is put in front by hand, so the file starts the way a UTF-16
    // little-endian file from another editor does.
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QByteArray tagBytes =
        QByteArray("\xFF\xFE") + QByteArray(utf16(values.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const QString tagFile = fx().writeFile(QStringLiteral("DATA/Walls.TAG"), tagBytes);
    frmVARSetup *m = user();
    m->applyTemplateCommand(QStringLiteral("Walls"));
    QCOMPARE(m->tbTag[0]->text(), values.first());
    m->cmbTAGSelector->setEditText(QStringLiteral("Walls"));
    m->cmdSaveTAG->click();
    // Saving the template writes back exactly the bytes it was read from, mark and encoding
    // included.
    QCOMPARE(test::fileBytes(tagFile), tagBytes);

    // The length is passed explicitly so the embedded NUL bytes stay in the file. expectMessage
    // without an argument queues the default answer.
    const QString binary = fx().writeFile(QStringLiteral("DATA/Saver.TAG"), QByteArray("MZ\0\0\r\n", 6));
    fx().prompter().expectMessage();
    m->applyTemplateCommand(QStringLiteral("Saver"));
    // The message names the full path of the refused file, and the boxes keep the earlier
    // template.
    QVERIFY2(fx().prompter().last().text.contains(binary), qPrintable(fx().prompter().last().text));
    QCOMPARE(m->tbTag[0]->text(), values.first());

    // These bytes are single-byte Windows-1252, not UTF-8. The path and the first value come back
    // as "C:\Wände\" and "für 1".
    QByteArray projectFile("C:\\W\xE4nde\\\r\n");
    for (int i = 1; i <= kProjectValueCount; ++i)
        projectFile += "f\xFCr " + QByteArray::number(i) + "\r\n";
    const QString project = fx().writeFile(QStringLiteral("DATA/W.PRJ"), projectFile);
    const QString binaryProject = fx().writeFile(QStringLiteral("DATA/X.PRJ"), QByteArray("MZ\0\0\r\n", 6));
    auto pm = projectManager();
    selectRow(pm->ProjectList, QStringLiteral("W.PRJ"));
    QCOMPARE(pm->tbPath->text(), QStringLiteral(u"C:\\W\u00e4nde\\"));
    QCOMPARE(pm->tbPD1[0]->text(), QStringLiteral(u"f\u00fcr 1"));
    // Saving writes the project back byte for byte in its own encoding.
    QVERIFY(pm->cmdSave_Click());
    QCOMPARE(test::fileBytes(project), projectFile);

    fx().prompter().expectMessage();
    // A binary project is refused with its path named, and the boxes keep W.PRJ's values.
    selectRow(pm->ProjectList, QStringLiteral("X.PRJ"));
    QVERIFY2(fx().prompter().last().text.contains(binaryProject), qPrintable(fx().prompter().last().text));
    QCOMPARE(pm->tbPD1[0]->text(), QStringLiteral(u"f\u00fcr 1"));
}

void TestTagManagers::readOnlyAndDelete()
{
    fx().writeFile(QStringLiteral("DATA/Acme.TAG"), QByteArray("a\r\n").repeated(50));
    fx().writeFile(QStringLiteral("DATA/Beta.TAG"), QByteArray("b\r\n").repeated(50));
    // The window is rebuilt after the files are written, so the template list is read with both of
    // them in it.
    build();
    frmVARSetup *m = user();
    const QString acme = fx().data() + QStringLiteral("Acme.TAG");
    // Entries appear upper-cased and sorted.
    QCOMPARE(comboEntries(m->cmbTAGSelector), (QStringList{QStringLiteral("ACME"), QStringLiteral("BETA")}));

    // A typed name, even that of a listed template, selects no entry: ticking changes no file and
    // only sets the buttons.
    QTest::keyClicks(m->cmbTAGSelector->lineEdit(), QStringLiteral("ACME"));
    QVERIFY(m->cmdDelTAG->isEnabled());
    // Ticking the lock while a name is only typed leaves the file writable; it just disables Save
    // and Delete.
    m->chkLock->click();
    QVERIFY(!isReadOnlyFile(acme));
    QVERIFY(!m->cmdSaveTAG->isEnabled());
    QVERIFY(!m->cmdDelTAG->isEnabled());
    m->chkLock->click();

    // A picked template: ticking protects its file.
    test::pickEntry(m->cmbTAGSelector, QStringLiteral("ACME"));
    QVERIFY(m->cmdDelTAG->isEnabled());
    m->chkLock->click();
    QVERIFY(isReadOnlyFile(acme));
    QVERIFY(!m->cmdSaveTAG->isEnabled());
    QVERIFY(!m->cmdDelTAG->isEnabled());
    // Another name: both buttons back; the protected template again: ticked.
    m->cmbTAGSelector->setEditText(QStringLiteral("NEW ONE"));
    QVERIFY(!m->chkLock->isChecked());
    QVERIFY(m->cmdSaveTAG->isEnabled());
    QVERIFY(isReadOnlyFile(acme));
    // Typing a protected template's name in any letter case shows the lock ticked and Save
    // disabled.
    m->cmbTAGSelector->setEditText(QStringLiteral("acme"));
    QVERIFY(m->chkLock->isChecked());
    QVERIFY(!m->cmdSaveTAG->isEnabled());
    // Unticking while the name is only typed leaves the file's protection in place.
    m->chkLock->click(); // typed: the file stays protected
    QVERIFY(isReadOnlyFile(acme));
    // After a pick the tick matches the file, and unticking removes the protection.
    test::pickEntry(m->cmbTAGSelector, QStringLiteral("ACME"));
    QVERIFY(m->chkLock->isChecked());
    m->chkLock->click();
    QVERIFY(!isReadOnlyFile(acme));
    // Typing after a pick ends the selection.
    QTest::keyClick(m->cmbTAGSelector->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(m->cmbTAGSelector->lineEdit(), QStringLiteral("E"));
    QCOMPARE(m->cmbTAGSelector->currentText(), QStringLiteral("ACME"));
    m->chkLock->click();
    QVERIFY(!isReadOnlyFile(acme));
    m->chkLock->click();

    // Delete removes the listed file without a question and keeps the boxes.
    const QString tag1 = m->tbTag[0]->text();
    // Delete asks nothing: the file goes, the list is read again and the edit text is cleared.
    m->cmdDelTAG->click();
    QVERIFY(!QFile::exists(acme));
    QCOMPARE(comboEntries(m->cmbTAGSelector), QStringList{QStringLiteral("BETA")});
    QVERIFY(m->cmbTAGSelector->currentText().isEmpty());
    QCOMPARE(m->tbTag[0]->text(), tag1);

    // A listed template whose file has gone.
    m->cmbTAGSelector->setEditText(QStringLiteral("Beta"));
    QVERIFY(QFile::remove(fx().data() + QStringLiteral("Beta.TAG")));
    fx().prompter().expectMessage(vbOK);
    m->cmdDelTAG_Click();
    QCOMPARE(fx().prompter().last().text, QStringLiteral("File not found!!"));
    QCOMPARE(comboEntries(m->cmbTAGSelector), QStringList{QStringLiteral("BETA")});

    // Delete acts on the name shown, typed or picked: a template added since the list was read
    // goes; a name that leads out of DATA, or none, finds no file there.
    fx().writeFile(QStringLiteral("DATA/Late.TAG"), "x\r\n");
    fx().writeFile(QStringLiteral("Outside.TAG"), "x\r\n");
    m->cmbTAGSelector->setEditText(QStringLiteral("Late"));
    QVERIFY(m->cmdDelTAG->isEnabled());
    m->cmdDelTAG->click();
    QVERIFY(!QFile::exists(fx().data() + QStringLiteral("Late.TAG")));
    // A name leading out through "..", or an empty name, finds no file. The outside template
    // survives.
    for (const QString &name : {QStringLiteral("..") + QDir::separator() + "Outside", QString()}) {
        m->cmbTAGSelector->setEditText(name);
        fx().prompter().expectMessage(vbOK);
        m->cmdDelTAG->click();
        QCOMPARE(fx().prompter().last().text, QStringLiteral("File not found!!"));
    }
    QVERIFY(QFile::exists(fx().path() + QStringLiteral("Outside.TAG")));
}

// ============================================================================================
// Project tag manager
// ============================================================================================

void TestTagManagers::projectSaveNamesAndIndexOnDone()
{
    auto pm = projectManager();
    // A new manager has no edits, so Save starts disabled.
    QCOMPARE(pm->windowTitle(), QStringLiteral(" Project Tag Manager"));
    QVERIFY(!pm->cmdSave->isEnabled());
    QCOMPARE(pm->SSTab1->count(), 4);
    // Four tabs of ten values each; the last tab holds tags 31 to 40.
    QCOMPARE(pm->SSTab1->tabText(3), QStringLiteral("Tags 31-40"));

    pm->tbProjectName->setText(QStringLiteral("P7"));
    pm->tbPath->setText(QStringLiteral("C:\\JOBS\\P7\\"));
    pm->tbPD1[0]->setText(QStringLiteral("Seven"));
    // Editing enables Save and sets ProjectChanged. cmdSave_Click reports success as true.
    QVERIFY(pm->cmdSave->isEnabled());
    QVERIFY(pm->ProjectChanged);
    QVERIFY(pm->cmdSave_Click());
    QVERIFY(!pm->ProjectChanged);
    const QByteArray bytes = test::fileBytes(fx().data() + QStringLiteral("P7.PRJ"));
    // The file has 41 lines: the path pattern, then 40 values. An empty value still gets its own
    // line, as "\r\n\r\n" shows.
    QCOMPARE(bytes.count("\r\n"), 41);
    QVERIFY(bytes.startsWith("C:\\JOBS\\P7\\\r\nSeven\r\n\r\n"));
    QCOMPARE(listed(pm->ProjectList), QStringList{QStringLiteral("P7.PRJ")});
    // Saving does not write the index; that happens on Done.
    QVERIFY(!QFile::exists(fx().data() + QStringLiteral("PTAGMAN.DAT")));

    // A typed extension is kept whatever the tab; only .PRJ and .PRX count as one.
    for (const char *name : {"P8.PRX", "SUPPR1", "a"}) {
        pm->tbProjectName->setText(QLatin1String(name));
        QVERIFY(pm->cmdSave_Click());
    }
    // The order ignores letter case: "a.PRJ" comes before "P7.PRJ", though 'a' sorts after 'P' by
    // character code.
    QCOMPARE(listed(pm->ProjectList),
             (QStringList{QStringLiteral("a.PRJ"), QStringLiteral("P7.PRJ"), QStringLiteral("SUPPR1.PRJ")}));
    QCOMPARE(listed(pm->ProjectInactiveList), QStringList{QStringLiteral("P8.PRX")});

    // Done writes PTAGMAN.DAT with the active projects only, one per CRLF-ended line; P8.PRX is
    // left out.
    QVERIFY(pm->cmdClose_Click());
    QCOMPARE(test::fileBytes(fx().data() + QStringLiteral("PTAGMAN.DAT")),
             QByteArray("a.PRJ\r\nP7.PRJ\r\nSUPPR1.PRJ\r\n"));
    // The composer finds the project through the index.
    const ProjectTagSet set = ProjectTagSet::loadFromDataFolder();
    QCOMPARE(set.SubstituteProjectTAGS(QStringLiteral("$PROJECTTAG1$"), QStringLiteral("c:\\jobs\\p7\\x.dwg")),
             QStringLiteral("Seven"));
}

// A write-protected project file: "Retry" writes again and, once the user has made the file writable,
// the save goes on; "Cancel" ends the save with the file as it was.
void TestTagManagers::writeProtectedProjectRetries()
{
    auto pm = projectManager();
    pm->tbProjectName->setText(QStringLiteral("P7"));
    pm->tbPD1[0]->setText(QStringLiteral("Old"));
    QVERIFY(pm->cmdSave_Click());
    const QString file = fx().data() + QStringLiteral("P7.PRJ");
    // The file is saved once and then made read-only, and its bytes are kept so the refused save
    // can be compared against them.
    QVERIFY(setReadOnlyFile(file, true).ok());
    const QByteArray old = test::fileBytes(file);

    pm->tbPD1[0]->setText(QStringLiteral("New"));
    // Cancel on the access error makes the save return false. The file is unchanged and the edits
    // still count as unsaved.
    fx().prompter().expectMessage(vbCancel);
    QVERIFY(!pm->cmdSave_Click());
    QCOMPARE(fx().prompter().last().title, QStringLiteral("File Access Error"));
    QCOMPARE(fx().prompter().last().style, int(vbRetryCancel | vbExclamation));
    QCOMPARE(test::fileBytes(file), old);
    QVERIFY(pm->ProjectChanged);

    // Retry while still protected asks again; Retry after the user lifted the protection saves.
    fx().prompter().clearShown();
    fx().prompter().expectMessage(vbRetry);
    // The second answer runs its action as the box appears, lifting the protection before the code
    // writes again.
    fx().prompter().expectMessage(vbRetry, [&] { QVERIFY(setReadOnlyFile(file, false).ok()); });
    QVERIFY(pm->cmdSave_Click());
    // Two boxes appear: the first Retry fails again, the second succeeds. The path line is empty
    // because the path box was never filled.
    QCOMPARE(fx().prompter().shown().size(), 2);
    QVERIFY(test::fileBytes(file).startsWith("\r\nNew\r\n"));
    QVERIFY(!pm->ProjectChanged);
}

void TestTagManagers::loadingReadsWholeFileFirst()
{
    fx().writeFile(QStringLiteral("DATA/A.PRJ"), projectBytes(QStringLiteral("C:\\A\\"), QStringLiteral("a")));
    fx().writeFile(QStringLiteral("DATA/S.PRJ"), projectBytes(QStringLiteral("C:\\S\\"), QStringLiteral("s"), 10));
    // The lower-case ".prx" is still recognised and listed as inactive.
    fx().writeFile(QStringLiteral("DATA/i.prx"), projectBytes(QString(), QStringLiteral("i")));
    auto pm = projectManager();
    QCOMPARE(listed(pm->ProjectList), (QStringList{QStringLiteral("A.PRJ"), QStringLiteral("S.PRJ")}));
    QCOMPARE(listed(pm->ProjectInactiveList), QStringList{QStringLiteral("i.prx")});

    selectRow(pm->ProjectList, QStringLiteral("A.PRJ"));
    // The name box shows the file's base name, without its extension.
    QCOMPARE(pm->tbProjectName->text(), QStringLiteral("A"));
    QCOMPARE(pm->tbPD1[39]->text(), QStringLiteral("a40"));
    // A short file empties the boxes it does not fill.
    selectRow(pm->ProjectList, QStringLiteral("S.PRJ"));
    QCOMPARE(pm->tbPath->text(), QStringLiteral("C:\\S\\"));
    QCOMPARE(pm->tbPD1[9]->text(), QStringLiteral("s10"));
    QCOMPARE(pm->tbPD1[10]->text(), QString());
    QCOMPARE(pm->tbPD1[39]->text(), QString());
    QCOMPARE(pm->tbProjectName->text(), QStringLiteral("S"));
    // Loading a project does not count as an edit, and Save, Delete and the mode button become
    // enabled.
    QVERIFY(!pm->ProjectChanged);
    QVERIFY(pm->cmdSave->isEnabled() && pm->cmdDelete->isEnabled() && pm->cmdProjMode->isEnabled());

    // A file that has gone since the list was read: the box of the error, the boxes unchanged.
    QVERIFY(QFile::remove(fx().data() + QStringLiteral("A.PRJ")));
    fx().prompter().expectMessage(vbOK);
    selectRow(pm->ProjectList, QStringLiteral("A.PRJ"));
    const QStringList shown = fx().prompter().last().text.split(QStringLiteral("\r\n"));
    // The first line gives the error and where it happened, and the second gives the full path.
    QCOMPARE(shown.value(0),
             QStringLiteral("Error 53 (File not found) in procedure ManageProjectLists of Form frmProjectTagManager"));
    QCOMPARE(shown.value(1), fx().data() + QStringLiteral("A.PRJ"));
    // The boxes keep S.PRJ's values, and the list shows S.PRJ selected again.
    QCOMPARE(pm->tbProjectName->text(), QStringLiteral("S"));
    QCOMPARE(pm->tbPD1[0]->text(), QStringLiteral("s1"));
    QCOMPARE(pm->ProjectList->selectedItems().value(0)->text(), QStringLiteral("S.PRJ"));
}

void TestTagManagers::unreadableProjectIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    // "reason" need only be part of the message's third line.
    QTest::addColumn<QString>("reason"); // a part of the box's last line
    QTest::newRow("pipe") << "pipe"
                          << "pipe";
    QTest::newRow("far larger than a project file") << "large"
                                                    << "bytes, more than a project file can hold";
}

// A project file that is there but cannot be read: the box names it and why; the boxes keep the
// project loaded before, and the list shows that project selected again.
void TestTagManagers::unreadableProjectIsNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    fx().writeFile(QStringLiteral("DATA/A.PRJ"), projectBytes(QStringLiteral("C:\\A\\"), QStringLiteral("a")));
    const QString bad = fx().data() + QStringLiteral("B.PRJ");
    if (kind == QLatin1String("pipe")) {
#ifdef Q_OS_WIN
        QSKIP("No pipe at a file's name on Windows");
#else
        // The named pipe sits where B.PRJ would be. Opening a pipe for reading can block until a
        // writer appears, which is why the watchdog is in place below.
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
#endif
    } else {
        // One line of a pattern far longer than a box holds: a file the manager could never write.
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resizing to one byte past kProjectFileMaxBytes makes a file that is larger than a
        // project can be.
        QVERIFY(f.resize(kProjectFileMaxBytes + 1));
    }
    // The watchdog is in place before the manager reads anything, and its text names the case
    // being guarded.
    const test::HangWatchdog watchdog(20, "a project file on a pipe");
    auto pm = projectManager();
    // A.PRJ is loaded first so the test can show that the failed pick keeps it.
    selectRow(pm->ProjectList, QStringLiteral("A.PRJ"));
    fx().prompter().expectMessage(vbOK);
    selectRow(pm->ProjectList, QStringLiteral("B.PRJ"));

    const QStringList shown = fx().prompter().last().text.split(QStringLiteral("\r\n"));
    // The message has three lines: the error and where it happened, the path, and why the read
    // failed.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0), QStringLiteral("Error 75 (Path/File access error) in procedure ManageProjectLists of Form "
                                         "frmProjectTagManager"));
    QCOMPARE(shown.at(1), bad);
    QVERIFY2(shown.at(2).contains(reason), qPrintable(shown.at(2)));
    QCOMPARE(pm->tbProjectName->text(), QStringLiteral("A"));
    QCOMPARE(pm->tbPath->text(), QStringLiteral("C:\\A\\"));
    QVERIFY(!pm->ProjectChanged);
    QCOMPARE(listed(pm->ProjectList), (QStringList{QStringLiteral("A.PRJ"), QStringLiteral("B.PRJ")}));
    // Selection goes back to A.PRJ and only there.
    QCOMPARE(pm->ProjectList->selectedItems().size(), 1);
    QCOMPARE(pm->ProjectList->selectedItems().first()->text(), QStringLiteral("A.PRJ"));
    // Picking B again tries again.
    fx().prompter().expectMessage(vbOK);
    selectRow(pm->ProjectList, QStringLiteral("B.PRJ"));
    QCOMPARE(fx().prompter().shown().size(), 2);
}

void TestTagManagers::switchingWithUnsavedEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << int(vbCancel);
    QTest::newRow("No") << int(vbNo);
    QTest::newRow("Yes") << int(vbYes);
}

void TestTagManagers::switchingWithUnsavedEdits()
{
    QFETCH(int, answer);
    fx().writeFile(QStringLiteral("DATA/A.PRJ"), projectBytes(QStringLiteral("C:\\A\\"), QStringLiteral("a")));
    fx().writeFile(QStringLiteral("DATA/Q.PRX"), projectBytes(QStringLiteral("C:\\Q\\"), QStringLiteral("q")));
    auto pm = projectManager();
    selectRow(pm->ProjectList, QStringLiteral("A.PRJ"));
    pm->tbPD1[0]->setText(QStringLiteral("edited"));
    // The manager is switched to the inactive tab with the edits still unsaved, and ProjectChanged
    // stays set.
    pm->SSTabProjMode->setCurrentIndex(1);
    QVERIFY(pm->ProjectChanged);

    fx().prompter().expectMessage(answer);
    // Picking an inactive project while edits are unsaved asks Yes, No or Cancel.
    selectRow(pm->ProjectInactiveList, QStringLiteral("Q.PRX"));
    const test::ShownMessage asked = fx().prompter().last();
    QCOMPARE(asked.text, QStringLiteral("Would you like to save your changes before switching projects?"));
    QCOMPARE(asked.style, int(vbYesNoCancel | vbExclamation));
    QCOMPARE(asked.title, QStringLiteral("Settings Changed"));

    // The file is read after the answer, so its bytes show what the answer did.
    const QByteArray a = test::fileBytes(fx().data() + QStringLiteral("A.PRJ"));
    // The edits go back to the file they came from, never to a new ".PRX" beside it.
    QVERIFY(!QFile::exists(fx().data() + QStringLiteral("A.PRX")));
    // Cancel keeps the edits and selects nothing in the inactive list, and the file still holds
    // "a1".
    if (answer == vbCancel) {
        QCOMPARE(pm->tbPD1[0]->text(), QStringLiteral("edited"));
        QVERIFY(pm->ProjectChanged);
        QVERIFY(pm->ProjectInactiveList->selectedItems().isEmpty());
        QVERIFY(a.contains("\r\na1\r\n"));
        return;
    }
    // Yes writes the edits and No drops them. Either way Q is then loaded and counts as unchanged.
    QCOMPARE(a.contains("\r\nedited\r\n"), answer == vbYes);
    QCOMPARE(pm->tbProjectName->text(), QStringLiteral("Q"));
    QCOMPARE(pm->tbPD1[0]->text(), QStringLiteral("q1"));
    QVERIFY(!pm->ProjectChanged);
}

void TestTagManagers::deleteAsksAndActsOnListedFilesOnly()
{
    fx().writeFile(QStringLiteral("DATA/A.PRJ"), projectBytes(QStringLiteral("C:\\A\\"), QStringLiteral("a")));
    // An inactive file with the same base name as the active one.
    fx().writeFile(QStringLiteral("DATA/A.PRX"), projectBytes(QStringLiteral("C:\\A\\"), QStringLiteral("x")));
    auto pm = projectManager();
    selectRow(pm->ProjectList, QStringLiteral("A.PRJ"));

    // No keeps the file. The question has No as its default button.
    fx().prompter().expectMessage(vbNo);
    pm->cmdDelete->click();
    QCOMPARE(fx().prompter().last().style, int(vbYesNo | vbExclamation | vbDefaultButton2));
    QVERIFY(QFile::exists(fx().data() + QStringLiteral("A.PRJ")));

    // A name box naming no listed project deletes nothing.
    pm->tbProjectName->setText(QStringLiteral("*"));
    fx().prompter().expectMessage(vbOK);
    pm->cmdDelete_Click();
    QCOMPARE(fx().prompter().last().text,
             QStringLiteral("Error 53 (File not found) in procedure cmdDelete_Click of Form frmProjectTagManager"));

    // The lower-case "a" finds A.PRJ. Only the active file is deleted; A.PRX stays.
    pm->tbProjectName->setText(QStringLiteral("a"));
    fx().prompter().expectMessage(vbYes);
    pm->cmdDelete_Click();
    QVERIFY(!QFile::exists(fx().data() + QStringLiteral("A.PRJ")));
    QVERIFY(QFile::exists(fx().data() + QStringLiteral("A.PRX")));
    // With the list empty, Delete and the mode button are disabled, while the boxes keep their
    // values.
    QVERIFY(pm->ProjectList->count() == 0);
    QVERIFY(!pm->cmdDelete->isEnabled() && !pm->cmdProjMode->isEnabled());
    QCOMPARE(pm->tbPD1[0]->text(), QStringLiteral("a1"));
}

void TestTagManagers::makeInactiveAndActive()
{
    fx().writeFile(QStringLiteral("DATA/A.PRJ"), projectBytes(QStringLiteral("C:\\A\\"), QStringLiteral("a")));
    fx().writeFile(QStringLiteral("DATA/B.PRJ"), projectBytes(QStringLiteral("C:\\B\\"), QStringLiteral("b")));
    // The lower-case inactive file stands in the way of renaming B.PRJ.
    fx().writeFile(QStringLiteral("DATA/b.prx"), projectBytes(QStringLiteral("C:\\B\\"), QStringLiteral("old")));
    auto pm = projectManager();
    QCOMPARE(pm->cmdProjMode->text(), QStringLiteral("Make Inactive"));
    selectRow(pm->ProjectList, QStringLiteral("A.PRJ"));
    // A.PRJ is renamed to A.PRX. The inactive list sorts "A.PRX" before "b.prx" regardless of
    // letter case, and with nothing selected the mode button is disabled.
    pm->cmdProjMode->click();
    QCOMPARE(listed(pm->ProjectList), QStringList{QStringLiteral("B.PRJ")});
    QCOMPARE(listed(pm->ProjectInactiveList), (QStringList{QStringLiteral("A.PRX"), QStringLiteral("b.prx")}));
    QVERIFY(!pm->cmdProjMode->isEnabled());

    // The inactive file of the same name (in any letter case) stops the rename.
    selectRow(pm->ProjectList, QStringLiteral("B.PRJ"));
    fx().prompter().expectMessage(vbOK);
    pm->cmdProjMode_Click();
    QVERIFY(fx().prompter().last().text.startsWith(QStringLiteral("Attempting to rename file to ")));
    QVERIFY(fx().prompter().last().text.contains(QStringLiteral("B.PRX, but a file with that name already exists.")));
    QVERIFY(QFile::exists(fx().data() + QStringLiteral("B.PRJ")));
    QVERIFY(QFile::exists(fx().data() + QStringLiteral("b.prx")));

    // On the inactive tab the button reads "Make Active". With no selection there, Save, Delete
    // and the mode button are all disabled.
    pm->SSTabProjMode->setCurrentIndex(1);
    QCOMPARE(pm->cmdProjMode->text(), QStringLiteral("Make Active"));
    QVERIFY(!pm->cmdSave->isEnabled() && !pm->cmdDelete->isEnabled() && !pm->cmdProjMode->isEnabled());
    selectRow(pm->ProjectInactiveList, QStringLiteral("A.PRX"));
    // The move back to A.PRJ joins B.PRJ in the active list.
    pm->cmdProjMode_Click();
    QCOMPARE(listed(pm->ProjectList), (QStringList{QStringLiteral("A.PRJ"), QStringLiteral("B.PRJ")}));
}

void TestTagManagers::doneAsksAndReportsTheIndex()
{
    fx().writeFile(QStringLiteral("DATA/A.PRJ"), projectBytes(QStringLiteral("C:\\A\\"), QStringLiteral("a")));
    auto pm = projectManager();
    pm->show();
    // Unsaved edits make Done ask first. Cancel returns false, the window stays open and no index
    // is written.
    pm->tbPD1[0]->setText(QStringLiteral("edited"));
    fx().prompter().expectMessage(vbCancel);
    QVERIFY(!pm->cmdClose_Click());
    QVERIFY(pm->isVisible());
    QVERIFY(!QFile::exists(fx().data() + QStringLiteral("PTAGMAN.DAT")));

    // An index that cannot be written is reported with its path, and the window stays.
    QVERIFY(QDir(fx().data()).mkdir(QStringLiteral("PTAGMAN.DAT")));
    fx().prompter().expectMessage(vbNo);
    fx().prompter().expectMessage(vbOK);
    QVERIFY(!pm->cmdClose_Click());
    QVERIFY(pm->isVisible());
    QVERIFY(fx().prompter().last().text.startsWith(QStringLiteral("The list of active projects could not be written")));
    QVERIFY(fx().prompter().last().text.contains(fx().data() + QStringLiteral("PTAGMAN.DAT")));

    // A missing DATA folder is made.
    QVERIFY(QDir(fx().data()).removeRecursively());
    fx().prompter().expectMessage(vbNo);
    QVERIFY(pm->cmdClose_Click());
    QVERIFY(!pm->isVisible());
    QCOMPARE(test::fileBytes(fx().data() + QStringLiteral("PTAGMAN.DAT")), QByteArray());
}

void TestTagManagers::clearAsks()
{
    auto pm = projectManager();
    pm->tbProjectName->setText(QStringLiteral("N"));
    pm->tbPath->setText(QStringLiteral("P"));
    pm->tbPD1[5]->setText(QStringLiteral("v"));
    fx().prompter().expectMessage(vbNo);
    pm->cmdClear->click();
    // The question counts the 40 project tags. No keeps the values.
    QCOMPARE(fx().prompter().last().text, QStringLiteral("Are you sure you want to clear all 40 ProjectTags?"));
    QCOMPARE(pm->tbPD1[5]->text(), QStringLiteral("v"));
    fx().prompter().expectMessage(vbYes);
    // Yes empties the value boxes only; the path and name boxes keep their text.
    pm->cmdClear_Click();
    QCOMPARE(pm->tbPD1[5]->text(), QString());
    QCOMPARE(pm->tbPath->text(), QStringLiteral("P"));
    QCOMPARE(pm->tbProjectName->text(), QStringLiteral("N"));
}

void TestTagManagers::closeBoxAsksAndDiscards()
{
    auto pm = projectManager();
    pm->show();
    pm->tbPD1[0]->setText(QStringLiteral("edited"));
    // Cancel keeps the window shown and loaded.
    fx().prompter().expectMessage(vbCancel);
    pm->close();
    QVERIFY(pm->isVisible());
    QVERIFY(!pm->wasUnloaded());
    // No discards the edits: the window hides, unloads and writes no file.
    fx().prompter().expectMessage(vbNo);
    pm->close();
    QVERIFY(!pm->isVisible());
    QVERIFY(pm->wasUnloaded());
    QVERIFY(QDir(fx().data()).entryList(QDir::Files).isEmpty());
}

void TestTagManagers::pickerWritesTheEscapedFolder()
{
    QTemporaryDir drawings;
    // The '#' in the folder name has to be escaped in the path pattern, and the path uses native
    // separators.
    const QString job = QDir::toNativeSeparators(drawings.path() + QStringLiteral("/JOB#1"));
    QVERIFY(QDir().mkpath(job));
    auto pm = projectManager(job);
    // The guard answers the next modal dialog with the given callback while the dialog is shown.
    test::ModalGuard modals;
    modals.answerNextModal([](QWidget *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Select Projects Folder"));
        // The explorer button opens the folder through the fixture's launcher, which records one
        // call, and Ok then writes the pattern.
        d->findChild<QPushButton *>(QStringLiteral("OUTSelectExplorer"))->click();
        d->findChild<QPushButton *>(QStringLiteral("OUTSelectCommandOk"))->click();
    });
    pm->cmdBrowse_Click();
    QVERIFY(modals.allAnswered());
    // pickedFolderPattern gives the expected text, with '#' written as "[#]". Writing it counts as
    // an edit.
    QCOMPARE(pm->tbPath->text(), pickedFolderPattern(job));
    QVERIFY(pm->tbPath->text().contains(QStringLiteral("JOB[#]1")));
    QVERIFY(pm->ProjectChanged);
    QCOMPARE(fx().launcher().calls.size(), 1);

    // Cancel writes nothing; the picker keeps the folder it was left at.
    pm->tbPath->setText(QStringLiteral("typed"));
    modals.answerNextModal([job](QWidget *d) {
        QCOMPARE(d->findChild<DirListBox *>(QStringLiteral("Dir1"))->path(), job);
        d->findChild<QPushButton *>(QStringLiteral("OUTSelectCommandCancel"))->click();
    });
    pm->cmdBrowse_Click();
    QCOMPARE(pm->tbPath->text(), QStringLiteral("typed"));

    // Its close box discards it as soon as the show returns.
    const QPointer<frmProjectTagManagerFS> kept(pm->folderPicker());
    QVERIFY(kept);
    // Pressing the close box makes the picker go once the show returns; folderPicker() is then
    // null and the path stays as typed.
    modals.answerNextModal([](QWidget *d) { test::pressCloseBox(d); });
    pm->cmdBrowse_Click();
    QVERIFY(modals.allAnswered());
    QVERIFY(kept.isNull());
    QVERIFY(!pm->folderPicker());
    QCOMPARE(pm->tbPath->text(), QStringLiteral("typed"));
}

// ============================================================================================
// Menus
// ============================================================================================

void TestTagManagers::menuItemsOpenTheManagers()
{
    frmMain *w = m_window->get();
    auto *userItem = w->findChild<QAction *>(QStringLiteral("mnuUserTagManager"));
    auto *projectItem = w->findChild<QAction *>(QStringLiteral("mnuProjectTagManager"));
    QVERIFY(userItem && projectItem);
    // The user manager's item sits in the Tools menu, with Ctrl+T as its shortcut; the project
    // manager's shortcut is Ctrl+P.
    QVERIFY(w->menu(MainMenu::Tools)->actions().contains(userItem));
    QCOMPARE(userItem->text(), QStringLiteral("User Tag M&anager"));
    QCOMPARE(userItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(projectItem->text(), QStringLiteral("Project Tag &Manager"));
    QCOMPARE(projectItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    test::ModalGuard modals;
    // Clicking Ok inside the modal stores every key, and the manager is parented to the main
    // window.
    modals.answerNextModal([](QWidget *d) {
        QCOMPARE(d->objectName(), QStringLiteral("frmVARSetup"));
        d->findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
    });
    userItem->trigger();
    QCOMPARE(userTagKeys().size(), 58);
    QCOMPARE(user()->parentWidget(), w);

    modals.answerNextModal([](QWidget *d) {
        // Done in the project manager writes the index. The manager is then kept by TagManagers.
        QCOMPARE(d->objectName(), QStringLiteral("frmProjectTagManager"));
        d->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
    });
    projectItem->trigger();
    QVERIFY(modals.allAnswered());
    QVERIFY(QFile::exists(fx().data() + QStringLiteral("PTAGMAN.DAT")));
    const QPointer<frmProjectTagManager> kept(managers()->projectTagManager());
    QVERIFY(kept);

    // Kept between openings; its close box discards it as soon as the show returns.
    modals.answerNextModal([&kept](QWidget *d) {
        QCOMPARE(d, kept.data());
        test::pressCloseBox(d);
    });
    projectItem->trigger();
    QVERIFY(modals.allAnswered());
    QVERIFY(kept.isNull());
    QVERIFY(!managers()->projectTagManager());
}

// QTEST_MAIN creates the application object the widgets need; the moc include is there because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestTagManagers)
#include "tst_tagmanagers.moc"
