/*
 * Moves MainSettings to and from the settings store by walking the tables of stored members, one
 * entry at a time. The load reports an unreadable store first, then reads each entry, puts its
 * default in place of text that does not convert, and names every bad value in one box. The save
 * writes the end-of-run entries inside one batch, so a failed batch counts every key as failed.
 * The reset deletes four sections and goes on after a failed one.
 */
#include "core/mainsettingsio.h"

#include "core/appenvironment.h"
#include "core/mainsettings.h"
#include "core/messages.h"
#include "core/prompts.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "core/systemfacts.h"
#include "core/usersets.h"

namespace tess {

QString badStoredValueMessage() { return QStringLiteral(" Hey, error #13 - Bad Read Value from Registry\r"); }

QString badStoredValueTitle() { return messageTitle(); }

SettingsLoadResult loadMainSettings(MainSettings &s)
{
    SettingsLoadResult result;
    SettingsStore &store = SettingsStore::instance();

    result.storeProblem = store.takeUnreportedProblem();
    if (!result.storeProblem.isEmpty())
        msgBox(result.storeProblem, vbOKOnly | vbExclamation, badStoredValueTitle());

    s.OS_Platform = systemPlatformText();
    s.OS = systemOsText();

    // Each value is taken on its own, its default in place of a bad one; one box names them all.
    QString badValues;
    for (const StoredSetting &e : storedSettings()) {
        // R14Compatible is set to 0 when the LT entry comes up in the table.
        if (e.target == MemberRef(&MainSettings::LT))
            s.R14Compatible = 0;
        const QString stored = store.read(e.section, e.key, e.defaultText);
        if (!applyStoredText(s, e, stored)) {
            result.badMembers << e.member;
            // A long stored value is cut for the box: a 250-character text shows its first 200
            // characters and "...".
            const QString shown = stored.size() > 200 ? stored.left(200) + QStringLiteral("...") : stored;
            badValues += QStringLiteral("\n") + QString(e.section) + QLatin1Char('\\') + e.key +
                         QStringLiteral(" = \"") + shown + QLatin1Char('"');
            applyStoredText(s, e, e.defaultText);
        }
        // Checked after each read, so only an empty folder read from the store is replaced by the
        // program's SCRIPTS folder.
        if (e.target == MemberRef(&MainSettings::SCRIPTSDir) && s.SCRIPTSDir.isEmpty())
            s.SCRIPTSDir = AppEnvironment::programPath() + QStringLiteral("SCRIPTS");
    }

    if (!badValues.isEmpty())
        msgBox(badStoredValueMessage() + badValues, vbOKOnly, badStoredValueTitle());

    // Only 1 picks the normal folder; 0 or any other value picks the alternative one.
    s.SCROutputPath = s.OutputToDefaultPath == 1 ? s.SCROutputPathNorm : s.SCROutputPathAlt;
    return result;
}

bool writeMainSettings(const MainSettings &s, QStringList *failedKeys)
{
    SettingsStore &store = SettingsStore::instance();
    // The values go to the store in one write; when that write fails, none of them was kept.
    QList<bool> written;
    written.reserve(exitSaveSettings().size());
    SettingsBatch batch;
    for (const StoredSetting *e : exitSaveSettings()) {
        // The User Set index goes through SaveFace, the one writer of its key.
        written << (e->target == MemberRef(&MainSettings::Face) ? SaveFace(s.Face)
                                                                : store.write(e->section, e->key, storedText(s, *e)));
    }
    // When the batch fails, every slot turns false, so failedKeys then names every key.
    if (!batch.end())
        written.fill(false);
    bool all = true;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written.at(i))
            continue;
        all = false;
        if (failedKeys) {
            // written was filled in the order of exitSaveSettings(), so index i names the same
            // entry.
            const StoredSetting *e = exitSaveSettings().at(i);
            *failedKeys << QString(e->section) + QLatin1Char('\\') + e->key;
        }
    }
    return all;
}

bool deleteSettingsSections()
{
    SettingsStore &store = SettingsStore::instance();
    bool ok = true;
    for (QLatin1StringView section :
         {SettingsSection::Compatible, SettingsSection::Paths, SettingsSection::Programs, SettingsSection::Startup})
        ok = store.deleteSection(section) && ok;
    return ok;
}

} // namespace tess
