#pragma once
// The Win32 calls of the file module (Windows only), free of Qt so that they can be built and tested
// on their own: wide paths in, the system's error codes (GetLastError()) out, 0 for success.
//
// Every path is handed to the system in its extended form (\\?\C:\..., \\?\UNC\server\share\...),
// so a path longer than MAX_PATH (260) works as a short one does, up to the system's 32,767
// characters.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tess::win32 {

using Handle = void *;           // a HANDLE
using ErrorCode = unsigned long; // a DWORD from GetLastError(); 0 for success

// The extended form of path: made absolute (against the current folder), '/' turned into '\', "."
// and ".." resolved, then prefixed "\\?\" (a drive path) or "\\?\UNC\" (a share). A path already in
// an extended or device form ("\\?\", "\\.\") and the empty path are returned as they are.
std::wstring extendedPath(const std::wstring &path);

enum class Access {
    // Reading, shared with readers, writers and deleters.
    Read,
    // Appending: FILE_APPEND_DATA without FILE_WRITE_DATA, so the system puts every write at the end
    // of the file in one step (two programs appending never write over each other). Created when
    // missing; shared with readers, writers and deleters.
    Append,
    // A new file for writing, shared with nobody; fails with ERROR_FILE_EXISTS when the name is taken.
    CreateNew,
    // Reading, shared with nobody: fails with ERROR_SHARING_VIOLATION while another program has the
    // file open.
    ReadExclusive,
    // Reading and writing the data, shared with nobody: also ERROR_ACCESS_DENIED for a file this user
    // may not write (its read-only attribute or its access control list).
    ReadWriteExclusive,
    // Reading and writing, shared with all: whether another program holds the file locked.
    ReadWrite,
    // Writing the data, shared with all: whether this user may write the file (its read-only
    // attribute or its access control list refuse it with ERROR_ACCESS_DENIED).
    Write,
    // Deleting, shared with all: whether the file may be replaced.
    Delete,
};

// Opens an existing file (or, for Append and CreateNew, creates one). handle is null after a failure.
// The handle is not inherited by child processes.
ErrorCode openFile(const std::wstring &path, Access access, Handle &handle);
// Creates a new file as Access::CreateNew does, with the access control list of the existing file
// model (protected from the folder's inheritance), so that nobody may open it whom the model's list
// refuses: the temporary file of a replacement lets in, from its first byte, only those the file it
// will replace lets in (ReplaceFileW gives it that list too, but only at the replace). A model that
// is missing, or whose list cannot be read, gives the list a new file gets in its folder.
ErrorCode createNewLike(const std::wstring &path, const std::wstring &model, Handle &handle);
// Writes every byte (the system may take a part at a time); written says how many were taken.
ErrorCode writeAll(Handle handle, const void *data, std::size_t size, std::size_t &written);
// Brings the file's data to the disk (FlushFileBuffers).
ErrorCode flushFile(Handle handle);
ErrorCode closeFile(Handle handle);
ErrorCode fileSize(Handle handle, std::uint64_t &size);
// Cuts the file at path back to size bytes (it is opened anew for that: an appending handle may not
// change the file's length).
ErrorCode truncateFile(const std::wstring &path, std::uint64_t size);

// Puts the file replacement in place of target. An existing target is replaced with ReplaceFileW,
// which keeps what belongs to the file rather than to its bytes: its attributes (hidden, system),
// its access control list, owner, creation time and short name. A missing target is a plain rename.
// On failure both files stay as they were.
ErrorCode replaceFile(const std::wstring &replacement, const std::wstring &target);
// Renames from to to, never replacing an existing file nor copying across volumes.
ErrorCode moveNoReplace(const std::wstring &from, const std::wstring &to);
ErrorCode removeFile(const std::wstring &path);

ErrorCode fileAttributes(const std::wstring &path, unsigned long &attributes);
ErrorCode setFileAttributes(const std::wstring &path, unsigned long attributes);

// Whether an open for writing failed because the file may not be written by this user: the
// read-only attribute or the access control list (ERROR_ACCESS_DENIED), or a write-protected medium.
bool refusesWriting(ErrorCode code);

// 0 when this user may write the existing file at path (it is opened for writing and closed, nothing
// changed); else the reason: ERROR_ACCESS_DENIED for a read-only file or one whose access control
// list refuses this user, ERROR_SHARING_VIOLATION while another program holds it, ...
ErrorCode writeAccess(const std::wstring &path);

// 0 when the existing file at path may be taken away as ReplaceFileW takes it (delete access, while
// every other program that holds it open lets it be deleted); else the reason: ERROR_SHARING_VIOLATION
// while another program holds it without sharing its deletion (AutoCAD, a sync client),
// ERROR_ACCESS_DENIED when this user may not delete it, ...
ErrorCode replaceAccess(const std::wstring &path);

// 0 when the folder's entries can be listed (also when it has none); else the reason, such as
// ERROR_ACCESS_DENIED for a folder whose access control list refuses this user, ERROR_PATH_NOT_FOUND
// or ERROR_DIRECTORY.
ErrorCode folderListAccess(const std::wstring &folder);

// 0 when this user may make a file in the folder: a file of a name of its own is made there and is
// gone at once (deleted on its close, so also when the program ends meanwhile); else the reason:
// ERROR_ACCESS_DENIED when the folder's access control list refuses it, ERROR_WRITE_PROTECT on a
// write-protected medium, ERROR_PATH_NOT_FOUND, ...
ErrorCode folderCreateAccess(const std::wstring &folder);

} // namespace tess::win32
