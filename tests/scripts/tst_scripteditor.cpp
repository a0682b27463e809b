// The script editor and its LISP and VBA pickers through their real controls: the openers, the
// place and size, the pick lists with undo, "Do it", "&Ok", "&Cancel" and the close box, the LT
// option, the tag managers, and the pickers' file lists, texts, refusals and unready drive.

#include "appwindow.h"
#include "core/listutils.h"
#include "core/mainsettings.h"
#include "core/mainsettingsio.h"
#include "core/scriptfacts.h"
#include "core/settingsstore.h"
#include "modalguard.h"
#include "panecontrols.h"
#include "scripts/frmSCREdit.h"
#include "scripts/loadlineselector.h"
#include "scripts/userscriptpane.h"
#include "testsupport.h"
#include "widgets/dirlistbox.h"
#include "widgets/drivelistbox.h"
#include "widgets/filelistbox.h"
#include "widgets/placement.h"
#include "widgets/programfont.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

using namespace tess;

namespace {

// The user's choice of an entry in a pick list (also of the entry it already shows).
void choose(QComboBox *box, const QString &entry)
{
    // Selecting the index alone is not enough: the editor reacts to activated, which
    // setCurrentIndex does not send, so the signal is raised by hand. Choosing the entry already
    // shown still sends activated, which is how a repeated pick gets inserted twice.
    const int i = box->findText(entry);
    QVERIFY2(i >= 0, qPrintable(entry));
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}

QString setting(const char *key)
{
    return readSetting(QStringLiteral("Startup"), QLatin1String(key), QStringLiteral("<none>"));
}

} // namespace

class TestScriptEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Fixture> m_fx;
    // Rebuilt by build() for each test; its destructor must run before the fixture's, which
    // cleanup() ensures by resetting it first.
    std::unique_ptr<test::AppWindow> m_window;

    test::Fixture &fx() { return *m_fx; }
    // The test window wraps the main window and dereferences to it.
    frmMain &window() { return **m_window; }
    ScriptFacts &script() { return *window().scriptFacts(); }
    // The old window is destroyed before the settings are reset and loaded again, so each new
    // window starts from settings read afresh rather than from values left by an earlier test.
    void build()
    {
        m_window.reset();
        mainSettings() = MainSettings();
        loadMainSettings(mainSettings());
        m_window = std::make_unique<test::AppWindow>();
    }
    QAction *editorItem() { return window().findChild<QAction *>(QStringLiteral("mnuScriptEditor")); }

    // Opens the editor from its menu item and runs act while it is open; an editor still open
    // afterwards is cancelled.
    void withEditor(const std::function<void(frmSCREdit *, test::ModalGuard &)> &act)
    {
        // The guard answers modal dialogs in the order their handlers are queued; the handler runs
        // while the editor's modal loop is active.
        test::ModalGuard modals;
        modals.answerNextModal([&](QWidget *dialog) {
            auto *editor = qobject_cast<frmSCREdit *>(dialog);
            QVERIFY2(editor, qPrintable(dialog->objectName()));
            act(editor, modals);
            // Cancelling an editor still shown ends its modal loop, so trigger() returns even when
            // act did not close the window.
            if (editor->isVisible())
                editor->cmdSCRCancel_Click();
        });
        editorItem()->trigger();
        // Fails the test if the editor never opened, for example because the menu item was
        // disabled.
        QVERIFY(modals.allAnswered());
    }

private Q_SLOTS:
    void initTestCase() { applyProgramFont(); }
    void init()
    {
        // A fresh fixture per test keeps settings and prompter answers from leaking between tests.
        m_fx = std::make_unique<test::Fixture>();
        build();
    }
    void cleanup()
    {
        // Every answer queued with expectMessage must have been used; the message lists the ones
        // left over.
        QVERIFY2(fx().prompter().allUsed(), qPrintable(fx().prompter().unusedAnswers()));
        // Window first, then fixture, the reverse of construction.
        m_window.reset();
        m_fx.reset();
    }

    // Tab moves the focus on in both script boxes, the main window's and the editor's: a tab
    // character would reach every drawing's block of the batch script unseen.
    void tabLeavesTheScriptBoxes()
    {
        window().show();
        test::windowControl<QTabWidget>(m_window->get(), "SSTab1")
            ->setCurrentWidget(test::windowControl<QWidget>(m_window->get(), "tabUserScript"));
        // Key clicks only move the focus once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        auto *text1 = window().findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        text1->setFocus();
        QVERIFY(text1->hasFocus());
        QTest::keyClick(text1, Qt::Key_Tab);
        // The script stays empty, so the Tab key inserted no tab character.
        QCOMPARE(script().scriptText(), QString());
        QVERIFY(!text1->hasFocus());
        withEditor([](frmSCREdit *editor, test::ModalGuard &) {
            auto *box = editor->findChild<QPlainTextEdit *>(QStringLiteral("txtSCREdit"));
            QTest::keyClick(box, Qt::Key_Tab);
            QCOMPARE(editor->scriptText(), QString());
        });
    }

    void menuItemAndPaneOpener()
    {
        QAction *item = editorItem();
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Script &Editor"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(item->isEnabled());
        QMenu *scriptMenu = window().menu(MainMenu::Script);
        // The editor item heads the Script menu.
        QCOMPARE(scriptMenu->actions().first(), item);

        // "&Editor" of the script pane opens the same window.
        auto *pane = window().findChild<UserScriptPane *>();
        auto *open = pane->findChild<QPushButton *>(QStringLiteral("cmdSCREditOpen"));
        QVERIFY(open->isEnabled());
        script().editScriptText(QStringLiteral("ZOOM E"));
        test::ModalGuard modals;
        QString shown;
        modals.answerNextModal([&](QWidget *d) {
            auto *editor = qobject_cast<frmSCREdit *>(d);
            QVERIFY(editor);
            shown = editor->scriptText();
            // The editor opened from the pane belongs to the main window, the same as the one
            // opened from the menu.
            QCOMPARE(editor->parentWidget(), &window());
            editor->cmdSCRCancel_Click();
        });
        open->click();
        QVERIFY(modals.allAnswered());
        QCOMPARE(shown, QStringLiteral("ZOOM E"));
    }

    void firstOpeningDefaultsAndLayout()
    {
        script().editScriptText(QStringLiteral("ZOOM E\nREGEN"));
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            QCOMPARE(e->windowTitle(), QStringLiteral(" Script Editor"));
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E\nREGEN"));
            // 200, 200, 11250 x 8835 twips (no frame offscreen).
            QCOMPARE(e->frameGeometry(), QRect(13, 13, 750, 589));
            const ScriptEditorGeometry g = e->geometryTwips();
            QCOMPARE((QList<int>{g.left, g.top, g.width, g.height}), (QList<int>{200, 200, 11250, 8835}));
            QCOMPARE(e->cmbDynamicTags->count(), 34);
            QCOMPARE(e->Combo1->count(), 50);
            QCOMPARE(e->cmbProjectTags->count(), 40);
            QCOMPARE(e->cmbMeta->count(), 18);
            for (QComboBox *box : {e->cmbDynamicTags, e->Combo1, e->cmbProjectTags, e->cmbMeta})
                QCOMPARE(box->currentIndex(), -1);
            QVERIFY(e->cmdLoadLisp->isEnabled());
            QVERIFY(e->cmdLoadVBA->isEnabled());
            QVERIFY(!e->chkCase->isChecked());

            // The text box on top, the three frames side by side under it, the buttons under them
            // at the right; every caption whole.
            auto geometryIn = [e](QWidget *w) { return QRect(w->mapTo(e, QPoint(0, 0)), w->size()); };
            const QRect text = geometryIn(e->txtSCREdit);
            const QRect f1 = geometryIn(e->Frame1), f3 = geometryIn(e->Frame3), snr = geometryIn(e->frameSnR);
            const QRect cancel = geometryIn(e->cmdSCRCancel), ok = geometryIn(e->cmdSCROk);
            QCOMPARE(text.topLeft(), QPoint(8, 8));
            QVERIFY(text.bottom() < f1.top());
            QCOMPARE(f3.top(), f1.top());
            QCOMPARE(snr.top(), f1.top());
            QVERIFY(f1.right() < f3.left() && f3.right() < snr.left());
            QVERIFY(snr.right() < e->width());
            QVERIFY(std::max({f1.bottom(), f3.bottom(), snr.bottom()}) < cancel.top());
            QVERIFY(cancel.right() < ok.left());
            QVERIFY(ok.right() < e->width() && ok.bottom() < e->height());
            // Text boxes are left out, since their content can be wider than their box.
            for (QWidget *c : e->findChildren<QWidget *>()) {
                if (c->isVisible() && !qobject_cast<QPlainTextEdit *>(c))
                    QVERIFY2(captionFits(c, c->size()), qPrintable(c->objectName()));
            }

            // Growing the window grows the text box alone; the frames and buttons follow the edges.
            e->resize(e->width() + 100, e->height() + 60);
            // Lets the layout run before the new sizes are read.
            QTest::qWait(0);
            // Both extra pixels in each direction go to the text box: 100 wider and 60 taller.
            QCOMPARE(geometryIn(e->txtSCREdit).size(), text.size() + QSize(100, 60));
            QCOMPARE(geometryIn(e->Frame1).top(), f1.top() + 60);
            // The frames move down with the bottom edge but keep their height.
            QCOMPARE(geometryIn(e->Frame1).height(), f1.height());
            QCOMPARE(geometryIn(e->cmdSCROk), ok.translated(100, 60));
            // Never smaller than 11250 x 6620 twips.
            e->resize(300, 200);
            QTest::qWait(0);
            // 11250 / 15 = 750 and 6620 / 15 is about 441.3, so the outer size cannot fall below
            // 750 x 442 pixels.
            QVERIFY(e->frameGeometry().width() >= 750 && e->frameGeometry().height() >= 442);
            // Even at the minimum size the text box keeps more than 100 pixels of height.
            QVERIFY(geometryIn(e->txtSCREdit).height() > 100);
        });
    }

    void storedGeometry_data()
    {
        QTest::addColumn<QStringList>("stored"); // left, top, width, height
        QTest::addColumn<QRect>("frame");
        // 300, 450, 11700 and 8100 twips divided by 15 give 20, 30, 780 and 540 pixels.
        QTest::newRow("stored values") << QStringList{"300", "450", "11700", "8100"} << QRect(20, 30, 780, 540);
        // Any value that does not parse falls back to the default place and size: 200, 200, 11250
        // x 8835 twips, the same 13, 13, 750 x 589 pixels as on first opening.
        QTest::newRow("not numbers give the defaults")
            << QStringList{"abc", "x", "", "tall"} << QRect(13, 13, 750, 589);
        // Zero for left and top is taken as a real place, not as a missing value.
        QTest::newRow("the Options reset") << QStringList{"0", "0", "11250", "8835"} << QRect(0, 0, 750, 589);
    }
    void storedGeometry()
    {
        QFETCH(QStringList, stored);
        QFETCH(QRect, frame);
        // Keys written in the same order as the columns of the stored list.
        const char *keys[] = {"SCREditLeft", "SCREditTop", "SCREditWidth", "SCREditHeight"};
        for (int i = 0; i < 4; ++i)
            QVERIFY(writeSetting(QStringLiteral("Startup"), QLatin1String(keys[i]), stored.at(i)));
        withEditor([&](frmSCREdit *e, test::ModalGuard &) { QCOMPARE(e->frameGeometry(), frame); });
    }

    void offScreenPlaceComesBackAndTheNormalGeometryIsStored()
    {
        // Both values lie far outside any screen, one to the right and one above.
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SCREditLeft"), QStringLiteral("900000")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SCREditTop"), QStringLiteral("-900000")));
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            const QRect screen = e->screen()->availableGeometry();
            // The window is moved back onto the available area of its screen; the message shows
            // the x it got.
            QVERIFY2(screen.contains(e->frameGeometry().topLeft()), qPrintable(QString::number(e->x())));
            // Outer size 780 x 600 pixels.
            e->move(30, 40);
            // Subtracting the frame margins makes the outer frame exactly 780 x 600 pixels.
            e->resize(QSize(780, 600) - (e->frameGeometry().size() - e->size()));
            QTest::qWait(0);
            // Minimised before "&Ok", so what gets stored is the normal geometry and not the
            // minimised one.
            e->showMinimized();
            QTest::qWait(0);
            e->cmdSCROk_Click();
        });
        // The place and size the window had before it was minimised, in twips.
        QCOMPARE(setting("SCREditLeft"), QStringLiteral("450"));
        QCOMPARE(setting("SCREditTop"), QStringLiteral("600"));
        QCOMPARE(setting("SCREditWidth"), QStringLiteral("11700"));
        QCOMPARE(setting("SCREditHeight"), QStringLiteral("9000"));
    }

    void everyOpeningTakesTheStoredPlace()
    {
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            e->move(40, 50);
            e->cmdSCROk_Click();
        });
        // 40 pixels times 15 gives 600 twips, stored by "&Ok".
        QCOMPARE(setting("SCREditLeft"), QStringLiteral("600"));
        // The Options reset while the editor is hidden.
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SCREditLeft"), QStringLiteral("0")));
        QVERIFY(writeSetting(QStringLiteral("Startup"), QStringLiteral("SCREditTop"), QStringLiteral("0")));
        // Settings written while the editor is closed take effect at its next opening: 0, 0 twips
        // put the frame at the origin.
        withEditor([&](frmSCREdit *e, test::ModalGuard &) { QCOMPARE(e->frameGeometry().topLeft(), QPoint(0, 0)); });
    }

    void picksInsertAtTheCaretAsOneUndoStep()
    {
        script().editScriptText(QStringLiteral("ZOOM E\nREGEN"));
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            QTextCursor c = e->txtSCREdit->textCursor();
            // Position 2 lies between "ZO" and "OM E".
            c.setPosition(2);
            e->txtSCREdit->setTextCursor(c);
            choose(e->cmbMeta, QStringLiteral(";SORT.AUTO"));
            QCOMPARE(e->scriptText(), QStringLiteral("ZO;SORT.AUTO\nOM E\nREGEN"));
            // The meta entry goes in with a line break after it, 11 characters, and the caret ends
            // just after them.
            QCOMPARE(e->txtSCREdit->textCursor().position(), 2 + 11);
            QCOMPARE(e->cmbMeta->currentText(), QStringLiteral(";SORT.AUTO"));
            e->txtSCREdit->undo();
            // The whole insertion, line break included, comes back as one undo step.
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E\nREGEN"));

            // Over a selection; the entry the list already shows inserts again.
            c.setPosition(7);
            c.setPosition(12, QTextCursor::KeepAnchor);
            e->txtSCREdit->setTextCursor(c);
            choose(e->cmbDynamicTags, QStringLiteral("$FILENAME$"));
            // A tag replaces the selection without adding a line break.
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E\n$FILENAME$"));
            choose(e->cmbDynamicTags, QStringLiteral("$FILENAME$"));
            choose(e->Combo1, QStringLiteral("$TAG50$"));
            choose(e->cmbProjectTags, QStringLiteral("$PROJECTTAG7$"));
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E\n$FILENAME$$FILENAME$$TAG50$$PROJECTTAG7$"));
            // Three undos take back the last three picks, one each, and leave the first
            // "$FILENAME$".
            for (int i = 0; i < 3; ++i)
                e->txtSCREdit->undo();
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E\n$FILENAME$"));

            // The mouse wheel passing over a closed list chooses nothing.
            for (QComboBox *box : {e->cmbDynamicTags, e->Combo1, e->cmbProjectTags, e->cmbMeta}) {
                const int shown = box->currentIndex();
                const QPointF at(box->width() / 2.0, box->height() / 2.0);
                // An angle delta of -120 is one notch downwards, sent to the middle of the closed
                // list.
                QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(box, &wheel);
                QCOMPARE(box->currentIndex(), shown);
            }
            // The wheel inserted nothing in any of the four lists.
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E\n$FILENAME$"));
        });
        // Cancelled: the main window's script is as it was.
        QCOMPARE(script().scriptText(), QStringLiteral("ZOOM E\nREGEN"));
    }

    void doItReplacesInTheWholeTextAsOneUndoStep()
    {
        const QString text = QStringLiteral("LINE 0,0 1,1\nLine\nline\nOUTLINE");
        script().editScriptText(text);
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            e->tbSearch->setText(QStringLiteral("line"));
            e->tbReplace->setText(QStringLiteral("arc"));
            // With the case box clear the search ignores case, so every "line" goes, including the
            // one inside "OUTLINE".
            QTest::mouseClick(e->cmdSearchAndReplace, Qt::LeftButton);
            QCOMPARE(e->scriptText(), QStringLiteral("arc 0,0 1,1\narc\narc\nOUTarc"));
            // Ctrl+Z straight after "Do it" brings the text back.
            QVERIFY(e->txtSCREdit->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(e->scriptText(), text);
            e->chkCase->setChecked(true);
            e->cmdSearchAndReplace->click();
            // With case matched, only the all-lowercase "line" on the third line is replaced.
            QCOMPARE(e->scriptText(), QStringLiteral("LINE 0,0 1,1\nLine\narc\nOUTLINE"));
            e->txtSCREdit->undo();
            QCOMPARE(e->scriptText(), text);
            // An empty search text changes nothing and leaves nothing to undo.
            e->tbSearch->clear();
            e->cmdSearchAndReplace->click();
            QCOMPARE(e->scriptText(), text);
            // After the undo above the stack is empty, and an empty search adds no step to it.
            QVERIFY(!e->txtSCREdit->document()->isUndoAvailable());
        });
    }

    void okCancelAndTheCloseBox()
    {
        script().editScriptText(QStringLiteral("ZOOM E"));
        // "&Ok" writes the script back.
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            e->txtSCREdit->setPlainText(QStringLiteral("REGEN\nZOOM E"));
            e->cmdSCROk->click();
            // "&Ok" hides the editor, which ends its modal loop.
            QVERIFY(!e->isVisible());
        });
        QCOMPARE(script().scriptText(), QStringLiteral("REGEN\nZOOM E"));
        // Writing the script back also marks it as changed in the settings.
        QVERIFY(mainSettings().SCRChanged);

        // "&Cancel" drops the edits but keeps the window with its fields.
        QPointer<frmSCREdit> first;
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            first = e;
            e->txtSCREdit->setPlainText(QStringLiteral("lost"));
            e->tbSearch->setText(QStringLiteral("kept"));
            e->chkCase->setChecked(true);
            e->cmdSCRCancel->click();
        });
        QCOMPARE(script().scriptText(), QStringLiteral("REGEN\nZOOM E"));
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            // "&Cancel" only hides the window, so the same object opens again and reloads the main
            // window's script.
            QCOMPARE(e, first.data());
            QCOMPARE(e->scriptText(), QStringLiteral("REGEN\nZOOM E"));
            QCOMPARE(e->tbSearch->text(), QStringLiteral("kept"));
            QVERIFY(e->chkCase->isChecked());
            // Escape does not drop the edits.
            e->txtSCREdit->setPlainText(QStringLiteral("typed"));
            // Escape neither hides the window nor drops the typed text.
            QTest::keyClick(e, Qt::Key_Escape);
            QVERIFY(e->isVisible());
            // The close box discards the window and its edits.
            e->close();
        });
        QCOMPARE(script().scriptText(), QStringLiteral("REGEN\nZOOM E"));
        // The guarded pointer goes null because the close box deleted the window.
        QVERIFY(first.isNull());
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            // A new window starts with an empty search box, the case box clear and no meta entry
            // shown.
            QVERIFY(e->tbSearch->text().isEmpty());
            QVERIFY(!e->chkCase->isChecked());
            QCOMPARE(e->cmbMeta->currentIndex(), -1);
        });
    }

    void ltDisablesBothLoadButtons()
    {
        // The option is read when the editor opens, so it is set before each opening.
        mainSettings().LT = 1;
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            QVERIFY(!e->cmdLoadLisp->isEnabled());
            QVERIFY(!e->cmdLoadVBA->isEnabled());
        });
        mainSettings().LT = 0;
        withEditor([&](frmSCREdit *e, test::ModalGuard &) {
            QVERIFY(e->cmdLoadLisp->isEnabled());
            QVERIFY(e->cmdLoadVBA->isEnabled());
        });
    }

    void setupButtonsOpenTheTagManagersOverTheEditor()
    {
        script().editScriptText(QStringLiteral("ZOOM E"));
        QStringList opened;
        withEditor([&](frmSCREdit *e, test::ModalGuard &modals) {
            auto answer = [&](QWidget *d) {
                opened << d->objectName();
                // Both managers open over the editor rather than over the main window.
                QCOMPARE(d->parentWidget(), e);
                qobject_cast<QDialog *>(d)->reject();
            };
            modals.answerNextModal(answer);
            e->cmdSETUPVARS->click();
            modals.answerNextModal(answer);
            e->cmdConfigureProjectTags->click();
            // Rejecting either manager leaves the script text as it was.
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E"));
            e->cmdSCROk_Click();
        });
        QCOMPARE(opened, (QStringList{"frmVARSetup", "frmProjectTagManager"}));
        QCOMPARE(script().scriptText(), QStringLiteral("ZOOM E"));
    }

    void lispPickerThroughTheEditor()
    {
        // Native separators, since the folder is compared with what the directory list reports.
        const QString folder = QDir::toNativeSeparators(fx().path() + QStringLiteral("LISP"));
        fx().writeFile(QStringLiteral("LISP/tb_wiz1.lsp"), "(princ)");
        script().editScriptText(QStringLiteral("ZOOM E"));
        QPointer<LoadLineSelector> picker;
        withEditor([&](frmSCREdit *e, test::ModalGuard &modals) {
            modals.answerNextModal([&](QWidget *d) {
                picker = qobject_cast<LoadLineSelector *>(d);
                QVERIFY(picker);
                QCOMPARE(d->objectName(), QStringLiteral("frmLispSelector"));
                QCOMPARE(d->windowTitle(), QStringLiteral(" Select .LSP File"));
                // setPath reports whether the folder could be entered.
                QVERIFY(picker->Dir1->setPath(folder));
                picker->File1->setCurrentRow(0);
                picker->cmdOk->click();
            });
            e->cmdLoadLisp->click();
            QVERIFY(picker);
            // "&Ok" in the picker hides it; the editor keeps it for the next opening.
            QVERIFY(!picker->isVisible());
            // In capitals where file names ignore case; elsewhere the file as it is on disk.
            QString loaded = folder + QStringLiteral("/tb_wiz1.lsp");
            // Case-insensitive file systems get the path in capitals; the upper-case path must
            // still name the file that exists.
            if (pathCaseSensitivity() == Qt::CaseInsensitive)
                loaded = loaded.toUpper();
            // The load line uses forward slashes whatever the platform separator.
            loaded.replace(QLatin1Char('\\'), QLatin1Char('/'));
            QVERIFY(QFileInfo::exists(loaded));
            // The load line goes on its own line after the existing text and ends with a line
            // break.
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E\n(LOAD \"") + loaded + QStringLiteral("\")\n"));
            // One undo step takes the whole append back.
            e->txtSCREdit->undo();
            QCOMPARE(e->scriptText(), QStringLiteral("ZOOM E"));
            // Redo puts the load line back, so "&Ok" below writes it to the main window.
            e->txtSCREdit->redo();

            // The next opening shows the same folder; its close box discards it.
            modals.answerNextModal([&](QWidget *d) {
                QCOMPARE(d, picker.data());
                // The picker kept the folder from the first opening.
                QCOMPARE(picker->Dir1->path(), folder);
                d->close();
            });
            e->cmdLoadLisp->click();
            QVERIFY(picker.isNull());
            // Once its window is closed the editor holds no LISP picker, so a fresh one would be
            // built next time.
            QVERIFY(!e->loadedPicker(LoadLineKind::Lisp));
            e->cmdSCROk_Click();
        });
        // The path's case depends on the file system, so only the end is checked, ignoring case.
        QVERIFY(script().scriptText().endsWith(QStringLiteral("/tb_wiz1.lsp\")\n"), Qt::CaseInsensitive));
    }

    void pickerOkFollowsTheSelectedFile()
    {
        fx().writeFile(QStringLiteral("LISP/b.LSP"), "");
        fx().writeFile(QStringLiteral("LISP/a.lsp"), "");
        fx().writeFile(QStringLiteral("LISP/notes.txt"), "");
        fx().writeFile(QStringLiteral("LISP/c.lspx"), "");
        fx().writeFile(QStringLiteral("LISP/m.dvb"), "");
        // A subfolder, which must not show up among the files.
        QDir(fx().path()).mkpath(QStringLiteral("LISP/sub"));
        const QString folder = QDir::toNativeSeparators(fx().path() + QStringLiteral("LISP"));
        QPlainTextEdit box;
        LoadLineSelector p(LoadLineKind::Lisp, &box);
        // With no file chosen "&Ok" is off.
        QVERIFY(!p.cmdOk->isEnabled());
        QVERIFY(p.Dir1->setPath(folder));
        QCOMPARE(p.File1->path(), folder);
        QStringList names;
        for (int i = 0; i < p.File1->count(); ++i)
            names << p.File1->item(i)->text();
        // Only ".lsp" names, in either case, are listed and sorted; ".lspx", ".txt", ".dvb" and
        // the subfolder are left out.
        QCOMPARE(names, (QStringList{"a.lsp", "b.LSP"}));
        QVERIFY(!p.cmdOk->isEnabled());
        p.File1->setCurrentRow(1);
        QVERIFY(p.cmdOk->isEnabled());
        // Clearing the selection turns "&Ok" off again even though the list still has files.
        p.File1->clearSelection();
        QVERIFY(!p.cmdOk->isEnabled());
        p.File1->setCurrentRow(0);
        QVERIFY(p.cmdOk->isEnabled());
        // Another folder: nothing selected there, so "&Ok" goes off.
        QVERIFY(p.Dir1->setPath(folder + QDir::separator() + QStringLiteral("sub")));
        // Changing folder leaves no file selected, so "&Ok" goes off.
        QVERIFY(!p.cmdOk->isEnabled());

        // Every control inside the window, none over another.
        const QList<QWidget *> controls{p.Drive1, p.Dir1, p.File1, p.cmdCancel, p.cmdOk};
        for (QWidget *c : controls) {
            // Each control's geometry lies in the picker's own coordinates, so it is compared with
            // rect().
            QVERIFY2(p.rect().contains(c->geometry()), qPrintable(c->objectName()));
            for (QWidget *other : controls)
                QVERIFY(c == other || !c->geometry().intersects(other->geometry()));
        }

        // The VBA picker lists and accepts ".dvb" files only.
        LoadLineSelector v(LoadLineKind::Vba, &box);
        QCOMPARE(v.objectName(), QStringLiteral("frmVBAselector"));
        QCOMPARE(v.windowTitle(), QStringLiteral("Select VBA Routine"));
        QVERIFY(v.Dir1->setPath(folder));
        // From the same folder only "m.dvb" is listed.
        QCOMPARE(v.File1->count(), 1);
        v.File1->setCurrentRow(0);
        QVERIFY(v.cmdOk->isEnabled());
        box.setPlainText(QStringLiteral("REGEN"));
        // Called directly, without a modal loop: the picker appends straight to the text box it
        // was given.
        v.cmdOk_Click();
        // In capitals where file names ignore case; elsewhere the file as it is on disk.
        QString path = QDir::fromNativeSeparators(folder) + QStringLiteral("/m.dvb");
        if (pathCaseSensitivity() == Qt::CaseInsensitive)
            path = path.toUpper();
        // The VBA line writes each separator as two backslashes, the form the quoted string in the
        // command needs.
        path.replace(QLatin1Char('/'), QStringLiteral("\\\\"));
        // A comment line asking for the macro name comes first, then the run command with the path
        // and the placeholder macro after "!".
        QCOMPARE(box.toPlainText(),
                 QStringLiteral("REGEN\n;REPLACE \"YOURMODULE.YOURMACRO\" WITH THE APPROPRIATE SUBROUTINE CALL\n"
                                "(COMMAND \"-VBARUN\" \"") +
                     path + QStringLiteral("!YOURMODULE.YOURMACRO\")\n"));
    }

    void pickerRefusesAQuoteInTheName()
    {
#ifdef Q_OS_WIN
        // The test needs a file name with a double quote in it, which Windows cannot create.
        QSKIP("Windows file names cannot hold a double quote");
#endif
        fx().writeFile(QStringLiteral("LISP/a\"b.lsp"), "");
        QPlainTextEdit box;
        box.setPlainText(QStringLiteral("ZOOM E"));
        LoadLineSelector p(LoadLineKind::Lisp, &box);
        QVERIFY(p.Dir1->setPath(QDir::toNativeSeparators(fx().path() + QStringLiteral("LISP"))));
        p.File1->setCurrentRow(0);
        QVERIFY(p.cmdOk->isEnabled());
        // One message box is expected and answered with OK; cleanup fails if it never shows.
        fx().prompter().expectMessage(vbOK);
        p.cmdOk_Click();
        // The message names the refused file.
        QVERIFY2(fx().prompter().last().text.contains(QStringLiteral("a\"b.lsp")),
                 qPrintable(fx().prompter().last().text));
        // Nothing was appended to the text box.
        QCOMPARE(box.toPlainText(), QStringLiteral("ZOOM E"));
        QVERIFY(!box.document()->isUndoAvailable() || box.toPlainText() == QStringLiteral("ZOOM E"));
    }

    void pickerUnreadyDriveGoesBackToTheFolderBefore()
    {
        QPlainTextEdit box;
        LoadLineSelector p(LoadLineKind::Lisp, &box);
        const QString folder = QDir::toNativeSeparators(fx().path() + QStringLiteral("LISP"));
        QVERIFY(p.Dir1->setPath(folder));
        // The drive the picker shows for the fixture folder, to compare after the refusal.
        const QString drive = p.Drive1->drive();
        fx().prompter().expectMessage(vbOK);
        // An entry whose path does not exist stands for a drive that is not ready; choosing it
        // brings up the message.
        p.Drive1->addItem(QStringLiteral("gone"), QStringLiteral("/no/such/volume"));
        p.Drive1->setCurrentIndex(p.Drive1->count() - 1);
        QCOMPARE(fx().prompter().last().text,
                 QStringLiteral("That Drive is not responding...\rPlease select another drive!"));
        QCOMPARE(fx().prompter().last().title, QStringLiteral("Tessaline Alert"));
        // The drive list, the folder list and the file list all go back to the drive and folder
        // shown before.
        QCOMPARE(p.Drive1->drive(), drive);
        QCOMPARE(p.Dir1->path(), folder);
        QCOMPARE(p.File1->path(), folder);
    }
};

QTEST_MAIN(TestScriptEditor)
#include "tst_scripteditor.moc"
