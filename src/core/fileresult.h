#pragma once
// What every file operation returns: the program's error number of the failure (fileio.h names the
// cause behind each), the file concerned and the system's reason. Beneath the file module and the
// texts that show its failures (messages.h), which both take it.

#include <QString>

namespace tess {

constexpr int kFileNotFound = 53;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccessError = 75;
constexpr int kPathNotFound = 76;

struct [[nodiscard]] FileResult {
    int error = 0;  // 0, or one of the numbers above
    QString path;   // the file concerned
    QString reason; // the system's reason when error != 0
    bool ok() const { return error == 0; }
};

// The result of a call that failed with `error` (one of the numbers above) on `path` for `reason`.
inline FileResult fileFailure(int error, const QString &path, const QString &reason)
{
    FileResult r;
    r.error = error;
    r.path = path;
    r.reason = reason;
    return r;
}

} // namespace tess
