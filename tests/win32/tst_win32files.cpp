// The Win32 layer of the file module (src/core/win32files.cpp) on Windows semantics: built with the
// MinGW-w64 cross compiler and run under Wine by tools/winetest, or on Windows itself. A plain
// program: each check prints its failure, and the last line says "N passed, N failed".
//
// Everything happens in a folder of its own under the system's temporary folder, removed at the end.
//
// Not shown here: access control lists (Wine keeps none), so a file or folder whose ACL refuses this
// user is not made; the read-only attribute takes the refused file's place where it can.

#include "core/win32files.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tess::win32;

namespace {

int g_passed = 0;
int g_failed = 0;
const char *g_test = "";

#define CHECK(cond)                                                                                                    \
    do {                                                                                                               \
        if (cond) {                                                                                                    \
            ++g_passed;                                                                                                \
        } else {                                                                                                       \
            ++g_failed;                                                                                                \
            std::printf("FAIL %s (line %d): %s\n", g_test, __LINE__, #cond);                                           \
        }                                                                                                              \
    } while (0)

#define CHECK_CODE(expr, expected)                                                                                     \
    do {                                                                                                               \
        const unsigned long got_ = (expr);                                                                             \
        if (got_ == (expected)) {                                                                                      \
            ++g_passed;                                                                                                \
        } else {                                                                                                       \
            ++g_failed;                                                                                                \
            std::printf("FAIL %s (line %d): %s gave %lu, expected %lu\n", g_test, __LINE__, #expr, got_,               \
                        static_cast<unsigned long>(expected));                                                         \
        }                                                                                                              \
    } while (0)

std::wstring g_root; // the test's own folder, without a trailing '\'

std::wstring under(const std::wstring &name) { return g_root + L"\\" + name; }

bool writeWhole(const std::wstring &path, const std::string &bytes)
{
    Handle h = nullptr;
    if (openFile(path, Access::CreateNew, h) != 0) {
        removeFile(path);
        if (openFile(path, Access::CreateNew, h) != 0)
            return false;
    }
    std::size_t written = 0;
    const bool ok = writeAll(h, bytes.data(), bytes.size(), written) == 0 && flushFile(h) == 0;
    return closeFile(h) == 0 && ok;
}

std::string readWhole(const std::wstring &path)
{
    Handle h = nullptr;
    if (openFile(path, Access::Read, h) != 0)
        return "<cannot open>";
    std::string out;
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0)
        out.append(buffer, n);
    closeFile(h);
    return out;
}

bool exists(const std::wstring &path)
{
    unsigned long attributes = 0;
    return fileAttributes(path, attributes) == 0;
}

// The number of entries in a folder other than "." and "..".
int entryCount(const std::wstring &folder)
{
    int n = 0;
    WIN32_FIND_DATAW found;
    const HANDLE h = ::FindFirstFileW((extendedPath(folder) + L"\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    do {
        const std::wstring name = found.cFileName;
        n += name != L"." && name != L"..";
    } while (::FindNextFileW(h, &found));
    ::FindClose(h);
    return n;
}

// A folder under the root whose path (and a file name in it) passes length characters.
std::wstring longFolder(std::size_t length)
{
    std::wstring folder = g_root;
    while (folder.size() < length) {
        folder += L"\\" + std::wstring(60, L'd');
        ::CreateDirectoryW(extendedPath(folder).c_str(), nullptr);
    }
    return folder;
}

void removeTree(const std::wstring &folder)
{
    const std::wstring base = extendedPath(folder);
    WIN32_FIND_DATAW found;
    const HANDLE h = ::FindFirstFileW((base + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = base + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(path);
            } else {
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(h, &found));
        ::FindClose(h);
    }
    ::RemoveDirectoryW(base.c_str());
}

bool underWine() { return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Whether the program runs with the rights of an administrator (Wine: of the Unix root).
bool isRoot()
{
    // A read-only file that opens for writing all the same.
    const std::wstring probe = under(L"root-probe");
    if (!writeWhole(probe, "x") || setFileAttributes(probe, FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    const HANDLE h = ::CreateFileW(extendedPath(probe).c_str(), FILE_WRITE_DATA, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool root = h != INVALID_HANDLE_VALUE;
    if (root)
        ::CloseHandle(h);
    setFileAttributes(probe, FILE_ATTRIBUTE_NORMAL);
    removeFile(probe);
    return root;
}

// ---- The tests ----

void extendedForms()
{
    g_test = "extendedForms";
    struct Case {
        const wchar_t *path, *expected;
    };
    const Case cases[] = {
        {L"C:\\Drawings\\a.dwg", L"\\\\?\\C:\\Drawings\\a.dwg"},
        {L"C:/Drawings/Sub/../a.dwg", L"\\\\?\\C:\\Drawings\\a.dwg"},
        {L"C:\\Drawings\\.\\a.dwg", L"\\\\?\\C:\\Drawings\\a.dwg"},
        {L"\\\\server\\share\\a.dwg", L"\\\\?\\UNC\\server\\share\\a.dwg"},
        {L"//server/share/x/../a.dwg", L"\\\\?\\UNC\\server\\share\\a.dwg"},
        {L"\\\\?\\C:\\Drawings\\..\\a.dwg", L"\\\\?\\C:\\Drawings\\..\\a.dwg"}, // taken as written
        {L"\\\\?\\UNC\\server\\share\\a.dwg", L"\\\\?\\UNC\\server\\share\\a.dwg"},
        {L"", L""},
    };
    for (const Case &c : cases) {
        const std::wstring got = extendedPath(c.path);
        if (got != c.expected)
            std::printf("  for %ls: %ls\n", c.path, got.c_str());
        CHECK(got == c.expected);
    }
    // A relative path is made absolute against the current folder.
    wchar_t current[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, current);
    std::wstring expected = std::wstring(L"\\\\?\\") + current;
    if (expected.back() != L'\\')
        expected += L'\\';
    CHECK(extendedPath(L"a.dwg") == expected + L"a.dwg");
}

// A path over MAX_PATH is written, replaced, renamed, appended to and removed like a short one.
void longPaths()
{
    g_test = "longPaths";
    const std::wstring folder = longFolder(300);
    const std::wstring file = folder + L"\\drawing-list-with-a-long-name.txt";
    CHECK(file.size() > 313);
    CHECK(writeWhole(file, "old"));
    CHECK(readWhole(file) == "old");

    // A save: the new bytes in a temporary file beside it (7 characters longer), then put in place.
    const std::wstring temp = file + L".Ab3xYz";
    CHECK(writeWhole(temp, "new"));
    CHECK_CODE(replaceFile(temp, file), 0);
    CHECK(readWhole(file) == "new");
    CHECK(!exists(temp));

    Handle h = nullptr;
    CHECK_CODE(openFile(file, Access::ReadExclusive, h), 0);
    if (h)
        closeFile(h);
    CHECK_CODE(writeAccess(file), 0);

    const std::wstring renamed = folder + L"\\renamed-drawing-list.txt";
    CHECK_CODE(moveNoReplace(file, renamed), 0);
    CHECK(readWhole(renamed) == "new");
    CHECK_CODE(folderListAccess(folder), 0);
    CHECK_CODE(removeFile(renamed), 0);
    CHECK(!exists(renamed));
}

// Replacing keeps what belongs to the file rather than its bytes; a missing target is a rename.
void replaceKeepsTheFile()
{
    g_test = "replaceKeepsTheFile";
    const std::wstring folder = under(L"replace");
    CHECK(::CreateDirectoryW(extendedPath(folder).c_str(), nullptr));
    const auto under = [&folder](const wchar_t *name) { return folder + L"\\" + name; };
    const std::wstring file = under(L"kept.ini");
    CHECK(writeWhole(file, "old"));
    CHECK_CODE(setFileAttributes(file, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0);
    // An old creation time, to tell it from the temporary file's.
    FILETIME created;
    created.dwLowDateTime = 0;
    created.dwHighDateTime = 0x01d00000;
    const HANDLE stamp = ::CreateFileW(extendedPath(file).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(stamp != INVALID_HANDLE_VALUE && ::SetFileTime(stamp, &created, nullptr, nullptr));
    ::CloseHandle(stamp);
    WIN32_FILE_ATTRIBUTE_DATA data;
    CHECK(::GetFileAttributesExW(extendedPath(file).c_str(), GetFileExInfoStandard, &data));
    // Wine on a Linux file system keeps no creation time of its own.
    const bool keepsCreation = ::CompareFileTime(&data.ftCreationTime, &created) == 0;
    if (!keepsCreation)
        std::printf("SKIP %s: the creation time (this file system keeps none)\n", g_test);
    const std::wstring temp = under(L"kept.ini.tmp001");
    CHECK(writeWhole(temp, "new"));
    CHECK_CODE(replaceFile(temp, file), 0);
    CHECK(readWhole(file) == "new");
    unsigned long attributes = 0;
    CHECK_CODE(fileAttributes(file, attributes), 0);
    CHECK((attributes & FILE_ATTRIBUTE_HIDDEN) != 0);
    CHECK((attributes & FILE_ATTRIBUTE_SYSTEM) != 0);
    CHECK(::GetFileAttributesExW(extendedPath(file).c_str(), GetFileExInfoStandard, &data));
    CHECK(!keepsCreation || ::CompareFileTime(&data.ftCreationTime, &created) == 0);
    CHECK(!exists(temp));
    CHECK(entryCount(folder) == 1); // nothing left beside it

    const std::wstring fresh = under(L"fresh.ini");
    CHECK(writeWhole(temp, "first"));
    CHECK_CODE(replaceFile(temp, fresh), 0);
    CHECK(readWhole(fresh) == "first");
    CHECK(!exists(temp));

    // A failed replacement leaves both files as they were.
    CHECK_CODE(replaceFile(under(L"no-such-temporary-file"), fresh), ERROR_FILE_NOT_FOUND);
    CHECK(readWhole(fresh) == "first");
}

// Two writers appending at once: every block lands whole at the end, none over another, also when
// the C runtime's descriptor sits at the start of the file (the position a write through _O_APPEND
// would first seek from).
void appendsNeverOverlap()
{
    g_test = "appendsNeverOverlap";
    const std::wstring log = under(L"run.log");
    CHECK(writeWhole(log, "start\n"));
    Handle first = nullptr, second = nullptr;
    CHECK_CODE(openFile(log, Access::Append, first), 0);
    CHECK_CODE(openFile(log, Access::Append, second), 0);
    if (!first || !second)
        return;
    std::uint64_t size = 0;
    CHECK_CODE(fileSize(first, size), 0);
    CHECK(size == 6);
    // The file module writes through the C runtime's descriptor on the handle.
    const int fd1 = ::_open_osfhandle(reinterpret_cast<intptr_t>(first), 0);
    const int fd2 = ::_open_osfhandle(reinterpret_cast<intptr_t>(second), 0);
    CHECK(fd1 >= 0 && fd2 >= 0);
    for (int i = 0; i < 3; ++i) {
        ::_lseeki64(fd1, 0, SEEK_SET);
        ::_lseeki64(fd2, 0, SEEK_SET);
        CHECK(::_write(fd1, "AAAA\n", 5) == 5);
        CHECK(::_write(fd2, "BBBB\n", 5) == 5);
    }
    CHECK_CODE(flushFile(reinterpret_cast<Handle>(::_get_osfhandle(fd1))), 0);
    CHECK(::_close(fd1) == 0);
    CHECK(::_close(fd2) == 0);
    CHECK(readWhole(log) == "start\nAAAA\nBBBB\nAAAA\nBBBB\nAAAA\nBBBB\n");

    // A missing log is made; a failed append is cut back to the old length.
    const std::wstring fresh = under(L"fresh.log");
    Handle h = nullptr;
    CHECK_CODE(openFile(fresh, Access::Append, h), 0);
    std::size_t written = 0;
    CHECK_CODE(writeAll(h, "block\n", 6, written), 0);
    CHECK(written == 6);
    CHECK_CODE(closeFile(h), 0);
    CHECK_CODE(truncateFile(fresh, 2), 0);
    CHECK(readWhole(fresh) == "bl");
}

// Another program holding a file: the exclusive open and the read-write probe see error 32.
void sharingViolations()
{
    g_test = "sharingViolations";
    const std::wstring file = under(L"held.dwg");
    CHECK(writeWhole(file, "AC1032"));
    // The way a drawing program holds a drawing: open, letting others read only.
    const HANDLE held = ::CreateFileW(extendedPath(file).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    Handle h = nullptr;
    CHECK_CODE(openFile(file, Access::ReadExclusive, h), ERROR_SHARING_VIOLATION);
    CHECK(h == nullptr);
    CHECK_CODE(openFile(file, Access::ReadWrite, h), ERROR_SHARING_VIOLATION);
    CHECK_CODE(openFile(file, Access::ReadWriteExclusive, h), ERROR_SHARING_VIOLATION);
    CHECK_CODE(openFile(file, Access::Read, h), 0); // readers are let in
    if (h)
        closeFile(h);
    CHECK_CODE(writeAccess(file), ERROR_SHARING_VIOLATION); // held, not read-only
    ::CloseHandle(held);
    CHECK_CODE(openFile(file, Access::ReadExclusive, h), 0);
    if (h)
        closeFile(h);
    CHECK_CODE(openFile(file, Access::ReadWriteExclusive, h), 0);
    if (h)
        closeFile(h);
}

void readOnlyAndMissing()
{
    g_test = "readOnlyAndMissing";
    const std::wstring file = under(L"locked.scr");
    CHECK(writeWhole(file, "ZOOM E"));
    CHECK_CODE(writeAccess(file), 0);
    CHECK_CODE(setFileAttributes(file, FILE_ATTRIBUTE_READONLY), 0);
    // Wine keeps the read-only attribute as the file's Unix permissions, which do not bind root.
    if (underWine() && isRoot())
        std::printf("SKIP %s: a read-only file refusing a writer (Wine run by root)\n", g_test);
    else {
        CHECK_CODE(writeAccess(file), ERROR_ACCESS_DENIED);
        Handle h = nullptr;
        CHECK_CODE(openFile(file, Access::ReadWriteExclusive, h), ERROR_ACCESS_DENIED);
    }
    CHECK(readWhole(file) == "ZOOM E");
    CHECK_CODE(setFileAttributes(file, FILE_ATTRIBUTE_NORMAL), 0);

    CHECK_CODE(writeAccess(under(L"missing.scr")), ERROR_FILE_NOT_FOUND);
    Handle h = nullptr;
    CHECK_CODE(openFile(under(L"missing.scr"), Access::Read, h), ERROR_FILE_NOT_FOUND);
    CHECK_CODE(openFile(under(L"no-folder\\missing.scr"), Access::Read, h), ERROR_PATH_NOT_FOUND);
    CHECK_CODE(openFile(file, Access::CreateNew, h), ERROR_FILE_EXISTS);

    const std::wstring other = under(L"other.scr");
    CHECK(writeWhole(other, "other"));
    CHECK_CODE(moveNoReplace(other, file), ERROR_ALREADY_EXISTS);
    CHECK(readWhole(file) == "ZOOM E");
    CHECK(readWhole(other) == "other");
}

void folderListing()
{
    g_test = "folderListing";
    const std::wstring empty = under(L"empty");
    CHECK(::CreateDirectoryW(extendedPath(empty).c_str(), nullptr));
    CHECK_CODE(folderListAccess(empty), 0);
    CHECK_CODE(folderListAccess(empty + L"\\"), 0);
    CHECK_CODE(folderListAccess(g_root), 0);
    CHECK(folderListAccess(under(L"no-such-folder")) != 0);
    const std::wstring file = under(L"plain.txt");
    CHECK(writeWhole(file, "x"));
    CHECK(folderListAccess(file) != 0);
}

// The program's manifest (linked into this test as into the program) declares long paths.
void manifestDeclaresLongPaths()
{
    g_test = "manifestDeclaresLongPaths";
    const HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    CHECK(found != nullptr);
    if (!found)
        return;
    const HGLOBAL loaded = ::LoadResource(nullptr, found);
    const char *text = loaded ? static_cast<const char *>(::LockResource(loaded)) : nullptr;
    CHECK(text != nullptr);
    if (!text)
        return;
    const std::string manifest(text, ::SizeofResource(nullptr, found));
    CHECK(manifest.find("<ws2:longPathAware>true</ws2:longPathAware>") != std::string::npos);
    CHECK(manifest.find("http://schemas.microsoft.com/SMI/2016/WindowsSettings") != std::string::npos);
}

} // namespace

int main()
{
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0) {
        std::printf("FAIL: no temporary folder\n0 passed, 1 failed\n");
        return 1;
    }
    g_root = std::wstring(temp, n) + L"tst_win32files-" + std::to_wstring(::GetCurrentProcessId());
    if (!::CreateDirectoryW(g_root.c_str(), nullptr)) {
        std::printf("FAIL: cannot make %ls\n0 passed, 1 failed\n", g_root.c_str());
        return 1;
    }

    extendedForms();
    longPaths();
    replaceKeepsTheFile();
    appendsNeverOverlap();
    sharingViolations();
    readOnlyAndMissing();
    folderListing();
    manifestDeclaresLongPaths();

    removeTree(g_root);
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
