// The settings store in the registry (Windows): a value the registry refuses fails its own write,
// and what reached the registry leaves the list of changes still to write, so the next write that
// reaches it reports success. Run only under Wine: it writes a key of its own under
// HKEY_CURRENT_USER\Software of the Wine prefix made for the run, and deletes it afterwards; on real
// Windows it would write the user's own registry.

#include "core/settingsstore.h"
#include "testsupport.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QUuid>

using namespace tess;

class TestRegistryStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void whatReachedTheRegistryIsWritten()
    {
#ifndef Q_OS_WIN
        QSKIP("the registry is Windows' own");
#else
        if (!test::runningUnderWine())
            QSKIP("writes a key of its own under HKEY_CURRENT_USER\\Software: run only under Wine, in a prefix "
                  "made for the run, never in a real user's registry");
        const QString name = QStringLiteral("TessalineTest-") + QUuid::createUuid().toString(QUuid::Id128);
        const QString previous = SettingsStore::usedFile();
        const auto cleanUp = qScopeGuard([&] {
            SettingsStore::useFile(previous);
            QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat).remove(name);
        });
        SettingsStore::useRegistryKey(name);
        SettingsStore &store = SettingsStore::instance();
        QVERIFY2(store.lastError().isEmpty(), qPrintable(store.lastError()));
        const auto registryValue = [&name](const QString &key) {
            QSettings registry(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + name, QSettings::NativeFormat);
            registry.setFallbacksEnabled(false);
            return registry.value(key).toString();
        };

        QVERIFY(store.write(QStringLiteral("Startup"), QStringLiteral("Width"), QStringLiteral("1")));
        QCOMPARE(registryValue(QStringLiteral("Startup/Width")), QStringLiteral("1"));

        // A section whose name is longer than a registry key's name may be: refused.
        const QString refused(300, QLatin1Char('S'));
        QVERIFY(!store.write(refused, QStringLiteral("Key"), QStringLiteral("lost")));
        QCOMPARE(store.lastWriteFailure().path, QStringLiteral("HKEY_CURRENT_USER\\Software\\") + name);
        // Kept for this run.
        QCOMPARE(store.read(refused, QStringLiteral("Key"), QString()), QStringLiteral("lost"));

        // Every later write that reaches the registry says so, though the refused value is still
        // made again with each.
        for (const QString &value : {QStringLiteral("2"), QStringLiteral("3")}) {
            QVERIFY2(store.write(QStringLiteral("Startup"), QStringLiteral("Width"), value), qPrintable(value));
            QCOMPARE(registryValue(QStringLiteral("Startup/Width")), value);
        }
        {
            SettingsBatch batch;
            QVERIFY(store.write(QStringLiteral("Paths"), QStringLiteral("Source"), QStringLiteral("C:\\DWG")));
            QVERIFY(batch.end());
        }
        QCOMPARE(registryValue(QStringLiteral("Paths/Source")), QStringLiteral("C:\\DWG"));
        QCOMPARE(store.read(QStringLiteral("Startup"), QStringLiteral("Width"), QString()), QStringLiteral("3"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "tst_registrystore.moc"
