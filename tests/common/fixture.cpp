/*
 * Keeps a process-wide list of named readers that each turn one global into text, reads them all
 * into a list of name and text, and reports which ones now read differently. SavedGlobals takes
 * that reading, along with a copy of the settings object, the Clock's mode and moment and the
 * default locale, when it is built. When it is destroyed it first reports any watched change,
 * failing the running test or stopping the program outside one, and then puts the settings, Clock
 * and locale back. Fixture's own methods only forward to Clock and QLocale.
 */
#include "fixture.h"

#include "core/clock.h"

#include <QTest>

namespace tess::test {

namespace {

QList<std::pair<QString, std::function<QString()>>> &watched()
{
    // A function-local static is built on first use, so a registration made while another file's
    // statics are being initialised still finds the list ready.
    static QList<std::pair<QString, std::function<QString()>>> globals;
    return globals;
}

} // namespace

void watchGlobal(const QString &name, std::function<QString()> state) { watched().append({name, std::move(state)}); }

GlobalStates watchedGlobalStates()
{
    GlobalStates states;
    for (const auto &[name, state] : watched())
        states.append({name, state()});
    return states;
}

QStringList changedGlobals(const GlobalStates &before)
{
    QStringList changed;
    const GlobalStates now = watchedGlobalStates();
    for (qsizetype i = 0; i < now.size(); ++i) {
        // Globals are matched by position, so registration order must stay the same between the
        // two readings; a global registered after `before` was taken is compared against "(not
        // watched)" and is always reported.
        const QString was = i < before.size() ? before.at(i).second : QStringLiteral("(not watched)");
        if (now.at(i).second != was)
            changed << now.at(i).first + QStringLiteral(": ") + was + QStringLiteral(" -> ") + now.at(i).second;
    }
    return changed;
}

Fixture::SavedGlobals::SavedGlobals()
    : m_settings(mainSettings()), m_clockFixed(Clock::isFixed()), m_clock(Clock::now()), m_locale(QLocale()),
      m_watched(watchedGlobalStates())
{
}

Fixture::SavedGlobals::~SavedGlobals()
{
    const QStringList changed = changedGlobals(m_watched);
    if (!changed.isEmpty()) {
        const QByteArray text =
            "The test left globals of the windows changed: " + changed.join(QStringLiteral("; ")).toUtf8();
        // Outside a test function there is no test to fail, so the run is stopped instead.
        if (QTest::currentTestFunction())
            QTest::qFail(text.constData(), __FILE__, __LINE__);
        else
            qFatal("%s", text.constData());
    }
    // The check above runs before anything is put back, so it reports what the test itself left
    // behind.
    mainSettings() = m_settings;
    if (m_clockFixed)
        Clock::setFixed(m_clock);
    else
        Clock::reset();
    QLocale::setDefault(m_locale);
}

Fixture::Fixture(const QString &login) : m_folder(login) {}

Fixture::~Fixture() = default;

void Fixture::setClock(const QDateTime &moment) { Clock::setFixed(moment); }

void Fixture::setLocale(const QLocale &locale) { QLocale::setDefault(locale); }

} // namespace tess::test
