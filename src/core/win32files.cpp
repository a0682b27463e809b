#include "core/win32files.h"

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <string>

namespace tess::win32 {

namespace {

bool startsWith(const std::wstring &text, const wchar_t *start) { return text.rfind(start, 0) == 0; }

ErrorCode lastError()
{
    const DWORD code = ::GetLastError();
    return code != 0 ? code : ERROR_GEN_FAILURE; // a failure must never read as success
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a user gives a file (hidden, system, ...), as against those of its bytes.
// (The archive attribute is left as the system sets it: the new bytes are yet to be backed up.)
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives the file that took the place of the old one (described by before) the old one's attributes
// and creation time where it has not got them: ReplaceFileW keeps them on NTFS, a rename does not,
// and some file systems and servers keep only part. Best effort: the new bytes are in place either
// way.
void keepAttributesAndCreation(const std::wstring &path, const WIN32_FILE_ATTRIBUTE_DATA &before)
{
    WIN32_FILE_ATTRIBUTE_DATA now;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &now))
        return;
    const DWORD wanted = now.dwFileAttributes | (before.dwFileAttributes & kKeptAttributes);
    if (wanted != now.dwFileAttributes)
        ::SetFileAttributesW(path.c_str(), wanted);
    if (::CompareFileTime(&now.ftCreationTime, &before.ftCreationTime) != 0) {
        const HANDLE h = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            ::SetFileTime(h, &before.ftCreationTime, nullptr, nullptr);
            ::CloseHandle(h);
        }
    }
}

} // namespace

std::wstring extendedPath(const std::wstring &path)
{
    if (path.empty() || startsWith(path, L"\\\\?\\") || startsWith(path, L"\\\\.\\"))
        return path;
    // The full path, as the system would make it of a short path: "." and ".." resolved, '/' turned
    // into '\' (an extended path is taken as it is written).
    std::wstring full(std::max<std::size_t>(path.size() + MAX_PATH, 1), L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0)
            return path;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.assign(length, L'\0'); // too small: length is the size needed, with its terminator
    }
    if (!full.empty() && full.back() == L'\0')
        return path;
    if (startsWith(full, L"\\\\?\\") || startsWith(full, L"\\\\.\\"))
        return full;
    if (startsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

ErrorCode openFile(const std::wstring &path, Access access, Handle &handle)
{
    handle = nullptr;
    DWORD rights = GENERIC_READ;
    DWORD share = kShareAll;
    DWORD disposition = OPEN_EXISTING;
    switch (access) {
    case Access::Read: break;
    case Access::Append:
        // Without FILE_WRITE_DATA: the system then writes at the end of the file, whatever the
        // handle's position, in one step. The attributes are read for the file's size.
        rights = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
        disposition = OPEN_ALWAYS;
        break;
    case Access::CreateNew:
        rights = GENERIC_WRITE;
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        disposition = CREATE_NEW;
        break;
    case Access::ReadExclusive: share = 0; break;
    case Access::ReadWriteExclusive:
        rights = GENERIC_READ | FILE_WRITE_DATA;
        share = 0;
        break;
    case Access::ReadWrite: rights = GENERIC_READ | GENERIC_WRITE; break;
    case Access::Write: rights = FILE_WRITE_DATA; break;
    case Access::Delete: rights = DELETE | SYNCHRONIZE; break;
    }
    const HANDLE h =
        ::CreateFileW(extendedPath(path).c_str(), rights, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    handle = h;
    return 0;
}

ErrorCode createNewLike(const std::wstring &path, const std::wstring &model, Handle &handle)
{
    handle = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const HANDLE m = ::CreateFileW(extendedPath(model).c_str(), READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (m != INVALID_HANDLE_VALUE) {
        if (::GetSecurityInfo(m, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr,
                              &descriptor) != ERROR_SUCCESS)
            descriptor = nullptr;
        ::CloseHandle(m);
    }
    SECURITY_ATTRIBUTES attributes = {sizeof(attributes), nullptr, FALSE};
    if (descriptor && ::SetSecurityDescriptorControl(descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
        attributes.lpSecurityDescriptor = descriptor;
    const HANDLE h = ::CreateFileW(extendedPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   attributes.lpSecurityDescriptor ? &attributes : nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    const ErrorCode code = h == INVALID_HANDLE_VALUE ? lastError() : 0;
    if (descriptor)
        ::LocalFree(descriptor);
    if (code == 0)
        handle = h;
    return code;
}

ErrorCode writeAll(Handle handle, const void *data, std::size_t size, std::size_t &written)
{
    written = 0;
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    while (written < size) {
        DWORD n = 0;
        const DWORD piece = DWORD(std::min(size - written, kPiece));
        if (!::WriteFile(handle, static_cast<const char *>(data) + written, piece, &n, nullptr))
            return lastError();
        if (n == 0)
            return ERROR_WRITE_FAULT;
        written += n;
    }
    return 0;
}

ErrorCode flushFile(Handle handle) { return ::FlushFileBuffers(handle) ? 0 : lastError(); }

ErrorCode closeFile(Handle handle) { return ::CloseHandle(handle) ? 0 : lastError(); }

ErrorCode fileSize(Handle handle, std::uint64_t &size)
{
    LARGE_INTEGER n;
    if (!::GetFileSizeEx(handle, &n))
        return lastError();
    size = std::uint64_t(n.QuadPart);
    return 0;
}

ErrorCode truncateFile(const std::wstring &path, std::uint64_t size)
{
    const HANDLE h = ::CreateFileW(extendedPath(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(size);
    ErrorCode code = 0;
    if (!::SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(h))
        code = lastError();
    ::CloseHandle(h);
    return code;
}

ErrorCode replaceFile(const std::wstring &replacement, const std::wstring &target)
{
    const std::wstring from = extendedPath(replacement);
    const std::wstring to = extendedPath(target);
    WIN32_FILE_ATTRIBUTE_DATA before;
    if (::GetFileAttributesExW(to.c_str(), GetFileExInfoStandard, &before)) {
        // With a backup name: without one, a replacement that cannot be renamed leaves the old file
        // gone and the new one under its temporary name (ERROR_UNABLE_TO_MOVE_REPLACEMENT). With it,
        // the old file is either in place or under the backup name, from where it is put back.
        const std::wstring backup = from + L".old";
        if (::ReplaceFileW(to.c_str(), from.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr)) {
            ::DeleteFileW(backup.c_str());
            keepAttributesAndCreation(to, before);
            return 0;
        }
        const ErrorCode code = lastError();
        switch (code) {
        case ERROR_FILE_NOT_FOUND:
            // The old file went meanwhile: the new one takes the free name.
            break;
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            // The old file was moved to the backup name but the new one not put in its place: the
            // old one goes back, and the replacement fails.
            ::MoveFileExW(backup.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
            return code;
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            // A file system that cannot replace (some file servers): a rename, the old file's
            // attributes given to the new one.
            if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return lastError();
            keepAttributesAndCreation(to, before);
            return 0;
        default: return code;
        }
    }
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0
                                                                                                       : lastError();
}

ErrorCode moveNoReplace(const std::wstring &from, const std::wstring &to)
{
    return ::MoveFileExW(extendedPath(from).c_str(), extendedPath(to).c_str(), 0) ? 0 : lastError();
}

ErrorCode removeFile(const std::wstring &path) { return ::DeleteFileW(extendedPath(path).c_str()) ? 0 : lastError(); }

ErrorCode fileAttributes(const std::wstring &path, unsigned long &attributes)
{
    attributes = ::GetFileAttributesW(extendedPath(path).c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? lastError() : 0;
}

ErrorCode setFileAttributes(const std::wstring &path, unsigned long attributes)
{
    return ::SetFileAttributesW(extendedPath(path).c_str(), attributes) ? 0 : lastError();
}

bool refusesWriting(ErrorCode code) { return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT; }

ErrorCode writeAccess(const std::wstring &path)
{
    Handle h = nullptr;
    if (const ErrorCode code = openFile(path, Access::Write, h); code != 0)
        return code;
    closeFile(h);
    return 0;
}

ErrorCode replaceAccess(const std::wstring &path)
{
    Handle h = nullptr;
    if (const ErrorCode code = openFile(path, Access::Delete, h); code != 0)
        return code;
    closeFile(h);
    return 0;
}

ErrorCode folderListAccess(const std::wstring &folder)
{
    std::wstring pattern = extendedPath(folder);
    if (pattern.empty())
        return ERROR_PATH_NOT_FOUND;
    if (pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    const HANDLE h = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        const ErrorCode code = lastError();
        // A folder with no entry at all (a drive's empty root) is listed, as empty.
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES ? 0 : code;
    }
    ::FindClose(h);
    return 0;
}

ErrorCode folderCreateAccess(const std::wstring &folder)
{
    std::wstring base = extendedPath(folder);
    if (base.empty())
        return ERROR_PATH_NOT_FOUND;
    if (base.back() != L'\\')
        base += L'\\';
    const unsigned long process = ::GetCurrentProcessId();
    for (unsigned long attempt = 0; attempt < 16; ++attempt) {
        const std::wstring name = base + L"~tessaline-write-check-" + std::to_wstring(process) + L'-' +
                                  std::to_wstring(::GetTickCount64() + attempt) + L".tmp";
        const HANDLE h =
            ::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            ::CloseHandle(h);
            return 0;
        }
        const ErrorCode code = lastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)
            return code;
    }
    return ERROR_FILE_EXISTS;
}

} // namespace tess::win32
