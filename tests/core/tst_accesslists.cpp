// Access control lists of the files the program writes (Windows): the temporary file of a
// replacement lets in, from its first byte, only those the file it replaces lets in. Wine keeps a
// file's list in the file's permissions: a file it makes lets everyone read it, one whose list lets
// only its owner in is 0770, so the difference shows there too.

#include "core/fileio.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
#endif

using namespace tess;

namespace {

#ifdef Q_OS_WIN
// The file's access control list as text (SDDL), "" when it cannot be read.
QString accessList(const QString &path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return QString();
    LPWSTR text = nullptr;
    QString list;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                             &text, nullptr)) {
        list = QString::fromWCharArray(text);
        LocalFree(text);
    }
    LocalFree(descriptor);
    return list;
}

// Lets only the user running the test in (the list protected from the folder's).
bool letOnlyThisUserIn(const QString &path)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    alignas(TOKEN_USER) char buffer[256];
    DWORD size = 0;
    const bool got = GetTokenInformation(token, TokenUser, buffer, sizeof(buffer), &size);
    CloseHandle(token);
    LPWSTR sid = nullptr;
    if (!got || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer)->User.Sid, &sid))
        return false;
    const std::wstring text = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const bool set = SetFileSecurityW(name.c_str(), DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
    return set;
}
#endif

} // namespace

class TestAccessLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void temporaryFileHasTheListOfTheFileItReplaces()
    {
#ifndef Q_OS_WIN
        QSKIP("access control lists are Windows' own (here the temporary file is made private: 0600)");
#else
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString target = tmp.filePath(QStringLiteral("private.txt"));
        const QString fresh = tmp.filePath(QStringLiteral("fresh.txt"));
        QVERIFY(writeWholeFile(target, "old\r\n").ok());
        QVERIFY(writeWholeFile(fresh, "new file\r\n").ok());
        QVERIFY(letOnlyThisUserIn(target));
        const QString targetList = accessList(target);
        QVERIFY(!targetList.isEmpty());
        if (accessList(fresh) == targetList)
            QSKIP("every file in the folder has the same access control list here: nothing to show");

        WholeFileWriter out(target);
        QVERIFY(out.start().ok());
        QCOMPARE(out.write("new\r\n"), 5);
        QStringList temporary = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        temporary.removeIf([](const QString &name) { return !isWriterTemporaryName(name); });
        QCOMPARE(temporary.size(), 1);
        QCOMPARE(accessList(tmp.filePath(temporary.first())), targetList);
        QVERIFY(out.finish().ok());
        QCOMPARE(test::fileBytes(target), QByteArray("new\r\n"));
        QCOMPARE(accessList(target), targetList);
        // A new file gets the folder's list, as any new file there does.
        const QString other = tmp.filePath(QStringLiteral("other.txt"));
        QVERIFY(writeWholeFile(other, "x").ok());
        QCOMPARE(accessList(other), accessList(fresh));
#endif
    }
};

QTEST_GUILESS_MAIN(TestAccessLists)
#include "tst_accesslists.moc"
