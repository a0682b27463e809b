// Every reader of a file kind bounds what it reads: a file larger than any file of its kind is
// refused before it is read, naming its size and the most its kind may hold.

#include "batch/projecttags.h"
#include "core/boundedread.h"
#include "core/favourites.h"
#include "core/fileio.h"
#include "core/statefiles.h"
#include "help/tips.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

#include <functional>

using namespace tess;

namespace {

// A file of that size made of a hole (nothing is written).
bool makeSparse(const QString &path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

} // namespace

class TestReaderBounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The bound itself: the most bytes are read, one byte more is refused with both sizes.
    void boundedReadTakesTheMostAndRefusesMore()
    {
        test::Fixture fx;
        const QString path = fx.writeFile(QStringLiteral("ten"), "0123456789");
        const SizeBound bound{10, "a test file"};
        QByteArray bytes;
        QVERIFY(readWholeFile(path, bytes, bound).ok());
        QCOMPARE(bytes, QByteArray("0123456789"));

        fx.writeFile(QStringLiteral("ten"), "0123456789A");
        const FileResult r = readWholeFile(path, bytes, bound);
        QCOMPARE(r.error, kPathFileAccessError);
        QCOMPARE(r.reason, QStringLiteral("The file holds 11 bytes, more than a test file can hold (at most 10 "
                                          "bytes); it is not read."));
        QVERIFY(bytes.isEmpty());
    }

    // The readers of the program's own files, each on a file one byte past its bound.
    void readersRefuseWhatNoFileOfTheirKindIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("most");
        QTest::addColumn<QString>("kind");
        const qint64 mb = 1024 * 1024;
        QTest::newRow("favourite folders") << "Favorites.dat" << 16 * mb << "a list of favourite folders or filters";
        QTest::newRow("stored filters") << "SCRFilter.DAT" << 16 * mb << "a list of favourite folders or filters";
        QTest::newRow("saved user script") << "tester-scr.tmp" << 64 * mb << "a saved user script";
        QTest::newRow("saved script name") << "tester-s.tmp" << 1 * mb << "a saved script name";
        QTest::newRow("tips") << "tips.txt" << 16 * mb << "a tips file";
        QTest::newRow("project index") << "PTAGMAN.DAT" << 16 * mb << "a project index";
    }
    void readersRefuseWhatNoFileOfTheirKindIs()
    {
        QFETCH(QString, name);
        QFETCH(qint64, most);
        QFETCH(QString, kind);
        test::Fixture fx;
        const QString path = fx.data() + name;
        QVERIFY(makeSparse(path, most + 1));
        QString reason;
        if (name.endsWith(QLatin1String(".tmp"))) {
            const UserState state = readUserStateFiles();
            QCOMPARE(state.unreadable.size(), 1);
            QCOMPARE(state.unreadable.first().path, path);
            reason = state.unreadable.first().reason;
        } else if (name == QLatin1String("tips.txt")) {
            const TipsFile tips = readTipsFile(path);
            QCOMPARE(tips.status, TipsFile::Status::Unreadable);
            reason = tips.reason;
        } else if (name == QLatin1String("PTAGMAN.DAT")) {
            reason = ProjectTagSet::load(fx.data()).loadError();
        } else {
            reason = readFavoritesFile(path).result.reason;
        }
        const QString sizes = QStringLiteral("holds %1 bytes, more than %2 can hold (at most %3 bytes)")
                                  .arg(most + 1)
                                  .arg(kind)
                                  .arg(most);
        QVERIFY2(reason.contains(sizes), qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(TestReaderBounds)
#include "tst_readerbounds.moc"
