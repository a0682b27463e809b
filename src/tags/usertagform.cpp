/*
 * Moves the user-tag values between the MainSettings members, the text form the dialog edits, and
 * the "UserTags" section of the store. fromSettings fills the form, and checkUserTagForm finds the
 * first problem, if any. Once the form passes the check, writeUserTagSettings stores it and
 * applyUserTagForm sets the members. applyUserTagForm relies on the check having passed: counter
 * text that does not parse leaves the member unchanged.
 */
#include "tags/usertagform.h"

#include "core/mainsettings.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "tags/datafilenames.h"

#include <limits>

namespace tess {

UserTagForm UserTagForm::fromSettings(const MainSettings &s, int previousPadDigits)
{
    UserTagForm f;
    f.counterStart = QString::number(s.COUNTERSTART);
    f.counterStep = QString::number(s.COUNTERSTEP);
    f.firstFileChars = s.FIRSTFILECHARS;
    f.lastFileChars = s.LASTFILECHARS;
    f.sheetChars = s.SHEETCHARS;
    f.trimZeros = s.TRIMZEROS != 0;
    f.padCounter = s.PADCOUNTER != 0;
    // A stored 5 gives 5. A stored 12 or 0 gives previousPadDigits instead, so the spinner keeps
    // its last value.
    f.padDigits = s.PADDIGITS >= kPadDigitsMin && s.PADDIGITS <= kPadDigitsMax ? s.PADDIGITS : previousPadDigits;
    for (int i = 0; i < kUserTagCount; ++i)
        f.tags[size_t(i)] = s.TAG[size_t(i)];
    return f;
}

void normalizeUserTagMembers(MainSettings &s)
{
    // Clamps rather than rejects: 0 becomes 2 and 15 becomes 9.
    s.PADDIGITS = qint16(qBound<int>(kPadDigitsMin, s.PADDIGITS, kPadDigitsMax));
    for (QString &tag : s.TAG)
        tag = withoutLineBreaks(tag);
}

QString charCountTitle(CharCountBox box)
{
    return box == CharCountBox::Sheet ? QStringLiteral("Sheet Value") : QStringLiteral("Filename Value");
}

QString charCountResetValue(CharCountBox box)
{
    switch (box) {
    case CharCountBox::Sheet: return QStringLiteral("1");
    case CharCountBox::First: return QStringLiteral("4");
    case CharCountBox::Last: return QStringLiteral("2");
    }
    return QStringLiteral("1");
}

bool isValidCharCount(const QString &text)
{
    // Only the first character is looked at, so "1A" passes here.
    return !text.isEmpty() && text.at(0) >= QLatin1Char('1') && text.at(0) <= QLatin1Char('9');
}

QString charCountMessage(const QString &text, CharCountBox box)
{
    if (isValidCharCount(text))
        return QString();
    // For CharCountBox::First with "0" this gives "Value must be greater than "0"." then CR LF
    // then "Resetting to "4".".
    return QStringLiteral("Value must be greater than \"0\".\r\nResetting to \"") + charCountResetValue(box) +
           QStringLiteral("\".");
}

qint64 charCountMaximum(CharCountBox box)
{
    // 32767 for the sheet box and 2147483647 for the two file boxes.
    return box == CharCountBox::Sheet ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
}

bool isWholeCharCount(const QString &text, CharCountBox box)
{
    // The length limit of 10 comes before the conversion, so toLongLong sees at most 9999999999,
    // which fits in 64 bits. "40000" for the sheet box passes the digit test and then fails the
    // maximum.
    if (!isValidCharCount(text) || text.size() > 10)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return text.toLongLong() <= charCountMaximum(box);
}

std::optional<qint32> parseCounterText(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (!t.isEmpty() && (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-')))
        i = 1;
    // Rejects an empty text, a lone sign, and more than 12 characters after the sign.
    if (i >= t.size() || t.size() - i > 12)
        return std::nullopt;
    for (qsizetype k = i; k < t.size(); ++k) {
        if (t.at(k) < QLatin1Char('0') || t.at(k) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // The digits can exceed 32 bits: "-2147483649" passes the character tests and is rejected
    // here.
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(v);
}

std::optional<UserTagFormProblem> checkUserTagForm(const UserTagForm &form)
{
    using P = UserTagFormProblem;
    // Only the first problem is returned: the counters are checked first, then the three counts in
    // the order of the table.
    const QString range = QStringLiteral(" must be a whole number from -2147483648 to 2147483647.");
    if (!parseCounterText(form.counterStart))
        return P{P::CounterStart, QStringLiteral("The counter's \"Start at\"") + range,
                 QStringLiteral("Counter Value")};
    if (!parseCounterText(form.counterStep))
        return P{P::CounterStep, QStringLiteral("The counter's \"Step\"") + range, QStringLiteral("Counter Value")};
    const struct {
        P::Box box;
        CharCountBox count;
        const QString &text;
        const char *tag;
    } counts[] = {{P::SheetChars, CharCountBox::Sheet, form.sheetChars, "$SHEET$"},
                  {P::FirstFileChars, CharCountBox::First, form.firstFileChars, "$FIRSTFILECHARS$"},
                  {P::LastFileChars, CharCountBox::Last, form.lastFileChars, "$LASTFILECHARS$"}};
    for (const auto &c : counts) {
        if (!isWholeCharCount(c.text, c.count))
            return P{c.box,
                     QStringLiteral("The character count of %1 must be a whole number from 1 to %2.")
                         .arg(QLatin1String(c.tag))
                         .arg(charCountMaximum(c.count)),
                     charCountTitle(c.count)};
    }
    return std::nullopt;
}

namespace {

// The text each stored member of section "UserTags" takes from the form, by member.
QString formText(const UserTagForm &form, const StoredSetting &entry)
{
    // A tag entry carries its own index into form.tags. Every other entry is matched by its member
    // pointer.
    if (const auto *tag = std::get_if<TagMember>(&entry.target))
        return form.tags[size_t(tag->index)];
    using M = MainSettings;
    const MemberRef &m = entry.target;
    if (m == MemberRef(&M::FIRSTFILECHARS))
        return form.firstFileChars;
    if (m == MemberRef(&M::LASTFILECHARS))
        return form.lastFileChars;
    if (m == MemberRef(&M::SHEETCHARS))
        return form.sheetChars;
    if (m == MemberRef(&M::TRIMZEROS))
        return form.trimZeros ? QStringLiteral("1") : QStringLiteral("0");
    if (m == MemberRef(&M::COUNTERSTART))
        return form.counterStart;
    if (m == MemberRef(&M::COUNTERSTEP))
        return form.counterStep;
    if (m == MemberRef(&M::PADCOUNTER))
        return form.padCounter ? QStringLiteral("1") : QStringLiteral("0");
    if (m == MemberRef(&M::PADDIGITS))
        return QString::number(form.padDigits);
    // In a release build, a UserTags key with no branch above gets an empty text.
    Q_ASSERT_X(false, "formText", "a key of UserTags the form does not hold");
    return QString();
}

} // namespace

QStringList writeUserTagSettings(const UserTagForm &form)
{
    QStringList failed;
    // Follows the order of storedSettings and skips the other sections. A failed key does not stop
    // the later ones.
    for (const StoredSetting &entry : storedSettings()) {
        if (entry.section != SettingsSection::UserTags)
            continue;
        if (!writeSetting(QString(entry.section), entry.key, formText(form, entry)))
            failed << entry.key;
    }
    return failed;
}

void applyUserTagForm(MainSettings &s, const UserTagForm &form)
{
    s.FIRSTFILECHARS = form.firstFileChars;
    s.LASTFILECHARS = form.lastFileChars;
    s.SHEETCHARS = form.sheetChars;
    s.TRIMZEROS = form.trimZeros ? 1 : 0;
    // value_or keeps the previous member when the text does not parse.
    s.COUNTERSTART = parseCounterText(form.counterStart).value_or(s.COUNTERSTART);
    s.COUNTERSTEP = parseCounterText(form.counterStep).value_or(s.COUNTERSTEP);
    s.PADCOUNTER = form.padCounter ? 1 : 0;
    // Clamped to 2 to 9 even when the form holds another count.
    s.PADDIGITS = qint16(qBound(kPadDigitsMin, form.padDigits, kPadDigitsMax));
    for (int i = 0; i < kUserTagCount; ++i)
        s.TAG[size_t(i)] = form.tags[size_t(i)];
}

} // namespace tess
