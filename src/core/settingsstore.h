#pragma once
// The per-user settings store: application key, section, key, text value. Names are matched
// without regard to case on every platform (the registry does so; the INI file is wrapped).
// Windows: the registry under HKCU\Software\TessalinePowerTool. Elsewhere: the INI file
// ~/.config/TessalinePowerTool.ini.
//
// An INI file is never written by QSettings itself (it would replace the file without bringing it to
// the disk, and whatever stands at its name): the store's values live in a private work copy, and
// each write puts that copy's bytes in place through the file module, so a write counts only when
// it reached the disk and only a regular file is ever replaced. What another program wrote to the
// file meanwhile is taken in before the write, with this run's changes made again on top of it.

#include "core/fileio.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;
class QTemporaryDir;

namespace tess {

inline const QString &appKey()
{
    static const QString k = QStringLiteral("TessalinePowerTool");
    return k;
}

class SettingsStore
{
public:
    static SettingsStore &instance();

    // Read with default: the stored text, or the default when the key or section is missing.
    QString read(const QString &section, const QString &key, const QString &defaultValue) const;
    QString read(const QString &section, const QString &key, qint64 defaultValue) const;
    bool contains(const QString &section, const QString &key) const;
    // Write: creates section and key as needed; an existing key keeps its spelling.
    [[nodiscard]] bool write(const QString &section, const QString &key, const QString &value);
    [[nodiscard]] bool write(const QString &section, const QString &key, qint64 value);
    // Deletes every section whose name equals this one ignoring case.
    [[nodiscard]] bool deleteSection(const QString &section);

    // Writes between beginBatch() and endBatch() are held in memory (a read sees them) and the
    // store is written once, by endBatch(): true when it was written. Batches do not nest.
    // A write that fails (returns false) keeps its value for this run: reads see it, and the next
    // write of the store writes it too, so freeing space and saving again loses nothing.
    void beginBatch();
    [[nodiscard]] bool endBatch();

    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // The file that backs the store ("" for the registry).
    QString fileName() const;
    // A problem met when the store was opened or last written ("" when none).
    QString lastError() const { return m_lastError; }
    // True when the store could not be read when it was opened (or another program changed it into
    // a file it cannot read): writes are refused, so a file we could not understand is never
    // replaced. The next write after the file was removed takes the store up again as an empty one
    // and goes through; so does one after a file damaged during the run was repaired. A file
    // refused at the opening and repaired since is left alone: this run holds defaults in place of
    // its values.
    bool isReadOnly() const { return m_readOnly; }
    // True while writes are refused for the problem met at the opening and that problem was
    // reported (takeUnreportedProblem): the user was told then that nothing would be saved.
    bool refusalWasAnnounced() const { return m_readOnly && !m_damagedSinceOpen && m_openProblemReported; }
    // The last failed write as the file module names a failure: the store's file (the registry key
    // on Windows) and the cause.
    FileResult lastWriteFailure() const;
    // The problem met when the store was opened, handed out once (for the one message at start);
    // "" afterwards and when there was none.
    QString takeUnreportedProblem();

    // The folder of the work copies in the temporary folder ("" while there is none), and its removal
    // for an end that does not wait for the program's own; a later write makes a new one.
    QString workFolder() const;
    void removeWorkFolder();

    // Point the store at an INI file of one's own (tests); an empty path restores the user's store.
    // A file that exists only under another letter case of its name is used as it is.
    static void useFile(const QString &iniPath);
    // The file given to useFile() ("" for the user's store), so a test can put it back.
    static QString usedFile();
#ifdef Q_OS_WIN
    // Point the store at a registry key of one's own, by its name under HKEY_CURRENT_USER\Software
    // (tests); an empty name restores the user's store.
    static void useRegistryKey(const QString &name);
#endif

    ~SettingsStore();

private:
    SettingsStore();
    void open(const QString &iniPath);
    void reopenAfterFailedWrite();
    // Writes the store; on failure keeps the reason, and the next write tries again.
    bool syncStore();
    bool syncIniFile();
    bool failWrite(const QString &reason);
    // A refused store: takes the file up again when that loses nothing (see isReadOnly). True when
    // writes go through again.
    bool reopenIfUsable();
    // A new file of bytes in the work folder (made at the first call), or "" when it cannot be made.
    QString newWorkFile(const QString &stem, const QByteArray &bytes);
    // A fresh work copy holding bytes, with this run's unwritten changes made again on it.
    enum class CopyResult { Made, NotMade, Damaged };
    CopyResult loadWorkCopy(const QByteArray &bytes);
    // Whether bytes written from the work copy read back as the values held.
    bool readsBackAsHeld(const QByteArray &bytes);
    // The store's changes in memory, without a write.
    void put(const QString &section, const QString &key, const QString &value);
    void drop(const QString &section);
    QString findGroup(const QString &section) const;
    QString findKey(const QString &group, const QString &key) const;
    // The store's sections, and a section's keys, as listed when first asked for since the store
    // last changed. Listing them walks the whole store; a start reads a hundred keys.
    const QStringList &groupNames() const;
    const QStringList &keyNames(const QString &group) const;
    // Called wherever the store's names may change (a write of a new name, a removal, a sync,
    // another store): no later look-up sees a list from before.
    void forgetNames();

    // A change not yet on the disk: a value put, or (key empty, removed) a section dropped.
    struct Change {
        QString section, key, value;
        bool removed = false;
        bool reported = false; // a write that failed with it in it was reported as failed
    };
    // The registry holds nothing it refused: the last change of this run to the key (or a removal
    // of its section) that is still to be written, read in its place; null for an INI file, whose
    // work copy holds every change.
    const Change *unwrittenChange(const QString &section, const QString &key) const;

    std::unique_ptr<QSettings> m_settings;
    // The INI file (its letter case as found; "" for the registry), its bytes as last read or
    // written, and the changes made since.
    QString m_file;
    QByteArray m_fileBytes;
    QList<Change> m_unwritten;
    // The folder of the work copies, and whether the current copy lost a write of its own.
    std::unique_ptr<QTemporaryDir> m_workDir;
    int m_workCopies = 0;
    bool m_workBroken = false;
    mutable std::optional<QStringList> m_groupNames;
    mutable QHash<QString, QStringList> m_keyNames; // by the section's name as stored
    QString m_lastError;
    QString m_lastCause; // the cause alone of the last failed write
    // The file's bytes when it was refused as damaged: the same bytes are not looked at again.
    std::optional<QByteArray> m_refusedBytes;
    bool m_damagedSinceOpen = false;
    QString m_openProblem;
    bool m_openProblemReported = false;
    bool m_readOnly = false;
    bool m_batch = false;
};

// A batch of the store's writes for one scope: ended by end() or, at the latest, when it goes.
class SettingsBatch
{
public:
    SettingsBatch() { SettingsStore::instance().beginBatch(); }
    // A batch not ended by its owner: a failed write keeps its values in the store (see endBatch).
    ~SettingsBatch() { (void)end(); }
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;
    // Writes the store once for the held values (see SettingsStore::endBatch); true when there
    // was nothing left to write.
    [[nodiscard]] bool end()
    {
        if (m_ended)
            return true;
        m_ended = true;
        return SettingsStore::instance().endBatch();
    }

private:
    bool m_ended = false;
};

// Shorthands for the common calls under the application key.
inline QString readSetting(const QString &section, const QString &key, const QString &def)
{
    return SettingsStore::instance().read(section, key, def);
}
inline QString readSetting(const QString &section, const QString &key, qint64 def)
{
    return SettingsStore::instance().read(section, key, def);
}
[[nodiscard]] inline bool writeSetting(const QString &section, const QString &key, const QString &value)
{
    return SettingsStore::instance().write(section, key, value);
}
[[nodiscard]] inline bool writeSetting(const QString &section, const QString &key, qint64 value)
{
    return SettingsStore::instance().write(section, key, value);
}

} // namespace tess
