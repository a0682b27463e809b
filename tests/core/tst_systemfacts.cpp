// The login name, the platform and the Windows version in the program's forms.
#include "core/appenvironment.h"
#include "core/systemfacts.h"

#include <QSysInfo>
#include <QtTest>

// The value of a column of the current row.
#define FETCHED(type, name) (*static_cast<type *>(QTest::qData(#name, ::qMetaTypeId<type>())))

using namespace tess;

// Qt Test runs each private slot as a test function, and versionCodes runs once for each row that
// versionCodes_data adds.
class TestSystemFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userAndComputerNames();
    void versionCodes_data();
    void versionCodes();
    void versionOfThisSystem();
};

// ---- Names ----

void TestSystemFacts::userAndComputerNames()
{
    // These overrides fix the names that the functions below see, so exact lengths and texts can
    // be checked.
    AppEnvironment::overrideLoginName("abcd");
    AppEnvironment::overrideComputerName("TESTPC");
    // GetUserNameString ends in a NUL character: "abcd" gives four letters plus the NUL, which
    // makes a size of 5.
    QCOMPARE(GetUserNameString().size(), 5);
    QCOMPARE(GetUserNameString().back(), QChar(0));
    // GetUserNameClean gives the same name without the trailing NUL.
    QCOMPARE(GetUserNameClean(), QStringLiteral("abcd"));

    // A blank name never gives an empty per-user prefix.
    AppEnvironment::overrideLoginName("   ");
    QCOMPARE(GetUserNameClean(), QStringLiteral("user"));
    // The fallback "user" is used by both forms, including the one that ends in NUL.
    QCOMPARE(GetUserNameString(), QStringLiteral("user") + QChar(0));

    // Empty overrides clear them, so the system's real names are read, and only non-emptiness and
    // the absence of NUL can be checked.
    AppEnvironment::overrideLoginName(QString());
    AppEnvironment::overrideComputerName(QString());
    QVERIFY(!GetUserNameClean().isEmpty());
    QVERIFY(!GetUserNameClean().contains(QChar(0)));
}

// ---- Versions ----

void TestSystemFacts::versionCodes_data()
{
    // Each row holds a platform id, a major and a minor version, the expected version code and the
    // text osText gives for that code.
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("os");

    QTest::newRow("Win32s") << 0 << 3 << 1 << 0 << "Windows 32";
    QTest::newRow("95") << 1 << 4 << 0 << 1 << "Windows 95";
    QTest::newRow("98") << 1 << 4 << 10 << 2 << "Windows 98";
    QTest::newRow("ME") << 1 << 4 << 90 << 3 << "Windows ME";
    // A 9x minor version other than 0, 10 or 90 falls back to code 0, as do the later NT versions
    // and the unknown platform below.
    QTest::newRow("9x other") << 1 << 4 << 5 << 0 << "Windows 32";
    QTest::newRow("NT 4") << 2 << 4 << 0 << 4 << "Windows NT";
    // NT 3.51 shares code 4 with NT 4.
    QTest::newRow("NT 3.51") << 2 << 3 << 51 << 4 << "Windows NT";
    QTest::newRow("2000") << 2 << 5 << 0 << 5 << "Windows 2K";
    QTest::newRow("XP") << 2 << 5 << 1 << 6 << "Windows XP";
    QTest::newRow("2003") << 2 << 5 << 2 << 0 << "Windows 32";
    QTest::newRow("Vista") << 2 << 6 << 0 << 0 << "Windows 32";
    QTest::newRow("10") << 2 << 10 << 0 << 0 << "Windows 32";
    QTest::newRow("other platform") << 3 << 5 << 1 << 0 << "Windows 32";
}

void TestSystemFacts::versionCodes()
{
    QFETCH(int, code);
    // FETCHED reads the other columns of the row in place, so only code needs a local variable.
    QCOMPARE(windowsVersionCodeFor(FETCHED(int, platform), FETCHED(int, major), FETCHED(int, minor)), code);
    QCOMPARE(osText(code), FETCHED(QString, os));
}

void TestSystemFacts::versionOfThisSystem()
{
    QCOMPARE(osPlatformText(0), QStringLiteral("Windows 32"));
    QCOMPARE(osPlatformText(1), QStringLiteral("Windows 95/98/ME"));
    QCOMPARE(osPlatformText(2), QStringLiteral("Windows NT/2K"));
    // Platform ids and codes outside the known ones give an empty string.
    QCOMPARE(osPlatformText(3), QString());
    QCOMPARE(osText(7), QString());
    QCOMPARE(osText(-1), QString());
    // Every system this program runs on today is a late NT.
    QCOMPARE(GetPlatformId(), 2);
    QCOMPARE(GetWindowsVersionCode(), 0);
    QCOMPARE(osText(GetWindowsVersionCode()), QStringLiteral("Windows 32"));
    // The run log names the system the program runs on: Windows by its version's texts, any other
    // by its own names.
#ifdef Q_OS_WIN
    QCOMPARE(systemPlatformText(), osPlatformText(GetPlatformId()));
    QCOMPARE(systemOsText(), osText(GetWindowsVersionCode()));
#else
    // Off Windows, the platform text is the kernel type with a capital first letter, so "linux" is
    // shown as "Linux".
    QCOMPARE(systemPlatformText().toLower(), QSysInfo::kernelType());
    QVERIFY(systemPlatformText().at(0).isUpper());
    QCOMPARE(systemOsText(), QSysInfo::prettyProductName());
    QVERIFY(!systemOsText().contains(QLatin1String("Windows")));
#endif
}

// QTEST_GUILESS_MAIN builds main around a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestSystemFacts)
#include "tst_systemfacts.moc"
