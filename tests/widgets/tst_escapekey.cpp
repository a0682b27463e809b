// The Escape key in a dialog: what each rule does, pressed on the dialog or in one of its boxes, and
// that every dialog of the program says which rule it follows.

#include "widgets/escapekey.h"

#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace tess;

Q_DECLARE_METATYPE(tess::EscapeKey)

namespace {

QString readSource(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestEscapeKey : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rule_data()
    {
        QTest::addColumn<EscapeKey>("rule");
        QTest::addColumn<bool>("cancelEnabled");
        QTest::addColumn<bool>("inBox");
        QTest::addColumn<bool>("hides");
        QTest::addColumn<int>("clicks");
        QTest::newRow("closes") << EscapeKey::Closes << true << false << true << 0;
        QTest::newRow("closes from a box") << EscapeKey::Closes << true << true << true << 0;
        QTest::newRow("presses cancel") << EscapeKey::PressesCancel << true << false << true << 1;
        QTest::newRow("presses cancel from a box") << EscapeKey::PressesCancel << true << true << true << 1;
        QTest::newRow("disabled cancel") << EscapeKey::PressesCancel << false << false << false << 0;
        QTest::newRow("ignored") << EscapeKey::Ignored << true << false << false << 0;
        QTest::newRow("ignored in a box") << EscapeKey::Ignored << true << true << false << 0;
    }

    // Cancel here hides the dialog itself, so a hidden dialog after a click shows that the click
    // ran the button's own action and not the dialog's rejection.
    void rule()
    {
        QFETCH(EscapeKey, rule);
        QFETCH(bool, cancelEnabled);
        QFETCH(bool, inBox);
        QFETCH(bool, hides);
        QFETCH(int, clicks);
        QDialog dialog;
        auto *box = new QLineEdit(QStringLiteral("typed"), &dialog);
        auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
        cancel->setAutoDefault(false);
        cancel->setEnabled(cancelEnabled);
        box->move(0, 40);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::hide);
        QSignalSpy clicked(cancel, &QPushButton::clicked);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        setEscapeKey(&dialog, rule, cancel);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        box->setFocus();
        QTest::keyClick(inBox ? static_cast<QWidget *>(box) : &dialog, Qt::Key_Escape);
        QCOMPARE(dialog.isVisible(), !hides);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(rejected.count(), rule == EscapeKey::Closes ? 1 : 0);
        QCOMPARE(box->text(), QStringLiteral("typed"));
    }

    // A later rule replaces the earlier one (a wizard that gets its Cancel button after its base
    // said "ignored").
    void laterRuleReplacesEarlier()
    {
        QDialog dialog;
        auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
        QSignalSpy clicked(cancel, &QPushButton::clicked);
        setEscapeKey(&dialog, EscapeKey::Ignored);
        setEscapeKey(&dialog, EscapeKey::PressesCancel, cancel);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(dialog.isVisible()); // this Cancel does nothing else
        // Once the button is gone, Escape presses nothing.
        delete cancel;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // No earlier rule stays behind to swallow the key.
        setEscapeKey(&dialog, EscapeKey::Closes);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // Every dialog class of the program sets its rule in the source file of its constructor; a
    // wizard gets it from the wizard window it is built on.
    void everyDialogSaysWhatEscapeDoes()
    {
        const QRegularExpression dialogClass(QStringLiteral(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+QDialog\b)"));
        QStringList headers;
        QStringList sources;
        QDirIterator it(QStringLiteral(TESSALINE_SOURCE_DIR), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            (path.endsWith(QLatin1String(".h")) ? headers : sources) << readSource(path);
        }
        QStringList silent;
        int dialogs = 0;
        for (const QString &header : headers) {
            auto match = dialogClass.globalMatch(header);
            while (match.hasNext()) {
                const QString name = match.next().captured(1);
                ++dialogs;
                const QString constructor = name + QStringLiteral("::") + name + QLatin1Char('(');
                const bool says = std::any_of(sources.cbegin(), sources.cend(), [&](const QString &source) {
                    return source.contains(constructor) &&
                           source.contains(QStringLiteral("setEscapeKey(this, EscapeKey::"));
                });
                if (!says)
                    silent << name;
            }
        }
        QVERIFY2(dialogs > 20, qPrintable(QStringLiteral("only %1 dialog classes found").arg(dialogs)));
        QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("no Escape rule: ") + silent.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestEscapeKey)
#include "tst_escapekey.moc"
