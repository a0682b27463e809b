/*
 * Names a User Set's files by login name and set number, writes all four through writeStateFiles,
 * and reads them back through readStateFiles. The path file is read again on its own, and its
 * first two lines become the drive and the folder.
 */
#include "core/usersets.h"

#include "core/settingskeys.h"
#include "core/systemfacts.h"

namespace tess {

bool SaveFace(qint16 index) { return writeOtherSetting(OtherKeys::Face, qint64(index)); }

// Set 3, for example, gives the login name, "-" and "3". The login part is never empty.
QString userSetPrefix(int set) { return GetUserNameClean() + QLatin1Char('-') + QString::number(set); }

StateSaveResult writeUserSetFiles(int set, const UserSetSnapshot &snapshot)
{
    return writeStateFiles(userSetPrefix(set), {{StateFile::List, snapshot.queue},
                                                {StateFile::Script, stateScriptBytes(snapshot.script)},
                                                {StateFile::Name, QStringList{snapshot.name}},
                                                {StateFile::Path, QStringList{snapshot.drive, snapshot.folder}}});
}

UserSetFiles readUserSetFiles(int set)
{
    const QString prefix = userSetPrefix(set);
    UserSetFiles files{readStateFiles(prefix)};
    QStringList lines;
    QString path;
    const StateRead r = readStateFileLines(prefix, StateFile::Path, lines, &path);
    // Only these three outcomes put the path file into unreadable. Any other outcome that is not
    // Read leaves hasDrive and hasFolder false.
    if (r == StateRead::Unreadable || r == StateRead::NotText || r == StateRead::TooLarge)
        files.unreadable << stateFileTrouble(path, r);
    if (r == StateRead::Read) {
        if (!lines.isEmpty()) {
            files.hasDrive = true;
            files.drive = lines.at(0);
        }
        // Lines after the second are ignored.
        if (lines.size() >= 2) {
            files.hasFolder = true;
            files.folder = lines.at(1);
        }
    }
    return files;
}

} // namespace tess
