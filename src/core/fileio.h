#pragma once
// Whole files on disk: reading one, writing one through a temporary file beside it (a crash or a
// failure leaves the old file as it was), appending to one, their read-only state, and the
// program's error number of each failure.
//
// Failures map by their real cause:
//   53 file not found     the file to read, or whose state to change, does not exist
//   70 permission denied  a write-protected file, or a folder the user may not write into
//   75 path/file access   anything but a regular file stands at the name (a folder, a pipe, a device,
//                         a socket, a link to nothing or a link of another user), a full disk, any
//                         other I/O error
//   76 path not found     the file's folder does not exist
//
// A write is complete only when every byte was accepted, reached the disk (the file synced and
// closed without an error) and the file was put in place: any failure cancels the save, the old file
// stays, and the reason names the cause ("Disk full (...)" for a full disk, a quota or a file grown
// past the system's size limit, "Disk error (...)" for a failing disk).
//
// Only regular files are read, appended to or replaced; a link to a regular file is followed (and
// stays a link when the file behind it is replaced). Every read, write and append follows one rule
// (POSIX): a link is followed only when it is the user's own and leads to a file of the user's own;
// a link of another user, or to another user's file, is refused, and so is a name whose path leads
// through a folder link of another user than the user and root. Nothing is ever opened in a way that
// could wait on a pipe.
//
// A file shared by several users stays theirs (POSIX): a file of this user's is replaced by one with
// its permissions and group; so is another user's file this user may write when its owner writes
// it through its group or as everyone (or is root) and the folder lets this user replace it, so that
// the save is old or new whatever ends the program. Another user's file that cannot be so replaced,
// or one whose group the replacement could not keep, is written in place, its owner, group and
// permissions kept (its old content is put back when the write fails, and kept on the disk until the
// write is done: see setInPlaceCopies). A new file, one an append makes too, gets the folder's group
// and the user's umask.
//
// The module's sources: fileio.cpp (the whole-file operations), wholefilewriter.cpp (the writer) and,
// beneath both, filecalls.{h,cpp} (what stands at a name, the system calls and their failures). The
// result type and its error numbers are fileresult.h; the public calls of the low level (the system's
// error reasons, writeAllTo, the regular-file test, the seams of the disk calls) are filesystemcalls.h.
// This header includes both.

#include "core/fileresult.h"
#include "core/filesystemcalls.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>

namespace tess {

// Opens a file that must be a regular file (or a link to one) for reading (ReadOnly) or appending
// (WriteOnly | Append, created when missing). A pipe never makes the open wait: on POSIX the file is
// opened without blocking and what was opened is looked at, so a pipe or device put at the name
// after any earlier look is refused too. Fails with 53 (a file to read is missing), 75 (not a
// regular file: the reason names what it is), 70, 76. On success file is open and owns the handle.
// The result names the file with the system's separators (QFile keeps its name with "/"), as the
// reads below do.
FileResult openRegularFile(QFile &file, QIODevice::OpenMode mode);

// The whole content of a file. bytes is empty after a failure.
FileResult readWholeFile(const QString &path, QByteArray &bytes);
// The whole content of a file handed to take in pieces of at most pieceSize bytes, in order, through
// one buffer (no copy of the whole file is made). Fails as readWholeFile fails, also after some
// pieces were taken.
FileResult readFileInPieces(const QString &path, qsizetype pieceSize, const std::function<void(QByteArrayView)> &take);

// Replaces the file's content with bytes, or creates it. The bytes go to a temporary file beside it
// that takes the file's place only once it is complete and on the disk, so a failure (or a crash)
// leaves the old file. A read-only file is never replaced.
FileResult writeWholeFile(const QString &path, const QByteArray &bytes);

// Appends bytes to the regular file at path (created when missing), whole or not at all: after a
// refused byte, a failed sync or a failed close the bytes of this append are taken back (POSIX: only
// while they are the file's last, so that another program's append after them stays). Done when the
// bytes are on the disk. Refuses what a writer refuses.
FileResult appendToFile(const QString &path, const QByteArray &bytes);

// Copies the regular file from to the new file to, through a WholeFileWriter. The copy has the
// source's permissions and group (POSIX): a private file's copy is private too.
FileResult copyWholeFile(const QString &from, const QString &to);

// A file written whole in pieces (a stream, a copy): the device every writer of a whole file uses.
// The bytes go unbuffered to a temporary file beside the file, so a refused byte shows at the write
// that refused it; after the first failed write every later write fails too, and finish() cancels
// instead of putting the file in place. finish() syncs the temporary file and closes it, and only
// when both succeed renames it over the file. Destroyed unfinished, it cancels: the old file stays.
//
// The name must be free, a regular file, or a link to one that belongs to the user running the
// program (POSIX): the regular file at the end of the links is the one replaced.
//
//     WholeFileWriter out(path);
//     if (FileResult r = out.start(); !r.ok()) return r;
//     out.write(...);                 // as often as needed; a failure is kept in out.result()
//     return out.finish();            // the first failure, or the file is in place
class WholeFileWriter final : public QIODevice
{
public:
    explicit WholeFileWriter(const QString &path);
    ~WholeFileWriter() override;
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // A new file made by start() gets these permissions and this group (POSIX; a copy keeps its
    // source's) in place of the umask's and the folder's group; without the group (this user is not
    // one of it) the group's permissions are taken away. An existing file keeps its own either way.
    void setNewFilePermissions(unsigned permissions, unsigned group);
    // Opens the temporary file. Fails as writeWholeFile fails (76, 75 also for a name that is not a
    // regular file, 70 also for a read-only file).
    FileResult start();
    // Puts the file in place when every write succeeded; otherwise cancels and returns the failure.
    FileResult finish();
    // Drops what was written: the old file stays.
    void cancel();
    // The first failure so far (ok while every write succeeded).
    const FileResult &result() const { return m_result; }
    QString path() const { return m_result.path; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void discard();
    FileResult failed(int error, const QString &reason);
    // Another user's file, or one whose group a replacement could not keep: written in place at
    // finish() from the bytes kept meanwhile (POSIX only).
    FileResult startInPlace();
    FileResult finishInPlace();
    // Removes the copy a write in place cut short kept for target, if one is there (POSIX).
    static void dropPendingCopy(const QString &target);

    QFile m_file;      // the temporary file, on m_handle
    int m_handle = -1; // its descriptor (the C runtime's on Windows), -1 when none is open
    QString m_target;  // the regular file replaced: the path, or where its links lead
    QString m_temp;    // the temporary file beside m_target
    FileResult m_result;
    bool m_inPlace = false; // m_handle is m_target itself, written at finish() with m_pending
    QByteArray m_pending;
    int m_newMode = -1; // the permissions of a new file (setNewFilePermissions), -1: the umask's
    unsigned m_newGroup = 0;
};

// A write in place (POSIX) keeps the file's old content on the disk until the new content is there:
// a copy, whole and synced before the first byte is written in place, named by the file it belongs
// to and removed once the write is done. A copy still there at a start means that the write was cut
// short (a kill, a power cut) and may have left the new content's head over the old content's tail:
// restoreInPlaceCopies() puts the old content back. A copy pending for a file is never replaced by a
// later save of it: that save's success removes it (so does a save that replaces the file), its
// failure leaves it for the next start. The program names the copies' place before it saves anything
// (DATA, the user's name as the prefix: the run lock keeps every other copy of the program away from
// them); with none named, a write in place keeps no copy. A copy that cannot be made cancels the save.
void setInPlaceCopies(const QString &folder, const QString &prefix);

struct UnrestoredCopy {
    QString copy;   // the copy, kept
    QString file;   // the file it belongs to
    QString reason; // why its old content could not be put back
};
// Puts back the old content of every file whose write in place was cut short, by the rule of every
// write (never through a link of another user, nor through a link to another user's file), and
// removes each copy put back. Only this user's regular files at the copies' names are read. Returns
// the copies whose content could not be put back: they stay.
QList<UnrestoredCopy> restoreInPlaceCopies();

// Whether a file name is one a WholeFileWriter gives its temporary file, "<name>.tessaline-" and six
// letters or digits: what a save cut short by the end of the program leaves behind.
bool isWriterTemporaryName(const QString &fileName);

// Read-only: the owner's write permission is missing (the read-only attribute on Windows); elsewhere
// also a file this process's effective user may not write (another user's, or on a read-only mount).
bool isReadOnlyFile(const QString &path);

// Sets or clears only the write permission of an existing file.
FileResult setReadOnlyFile(const QString &path, bool readOnly);

} // namespace tess
