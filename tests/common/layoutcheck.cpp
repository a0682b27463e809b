/*
 * Walks a window's widgets, keeps those it displays, and checks that each captioned control shows
 * its whole caption. For every parent it then compares each pair of displayed children by where
 * they draw, reporting overlaps and edges that touch. Pairs listed as meant are skipped.
 * faultsOnEveryPage turns every visible tab control through each of its pages, letting queued
 * events run between the changes. layoutFaultsAtBothSizes repeats the whole check at the window's
 * least size when that differs from its largest.
 */
#include "layoutcheck.h"

#include "widgets/placement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace tess::test {

namespace {

// A part Qt makes inside a control of its own: not placed by the window, not looked at.
bool isQtPart(const QWidget *w, const QWidget *window)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Climbs the ancestors up to but not including the window; any widget inside one of these
    // composite controls counts as a part of it.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QTabBar *>(p) ||
            qobject_cast<const QLineEdit *>(p) || qobject_cast<const QTextEdit *>(p) ||
            qobject_cast<const QPlainTextEdit *>(p) || qobject_cast<const QMenuBar *>(p) ||
            qobject_cast<const QScrollBar *>(p))
            return true;
    }
    return false;
}

bool shows(const QWidget *w, const QWidget *window)
{
    // Separate windows, hidden or zero-size widgets and Qt's parts are left out; visibility is
    // judged relative to the window, so the window itself does not need to be on screen.
    return !w->isWindow() && w->isVisibleTo(window) && !w->size().isEmpty() && !isQtPart(w, window);
}

QString nameOf(const QWidget *w)
{
    // The same text is what MeantOverlap entries are matched against, so an unnamed control is
    // listed by its class and caption, e.g. QPushButton "OK".
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QString text = w->property("text").toString();
    return QString::fromLatin1(w->metaObject()->className()) +
           (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool isTextLabel(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    // A label showing a pixmap is not treated as text, so inkRect uses its whole rectangle.
    return label && label->pixmap().isNull();
}

// Where the control draws, in its parent: a label its text as aligned (an empty one nothing), a
// check box or radio button its indicator and caption, anything else its whole rectangle.
QRect inkRect(const QWidget *w)
{
    const QRect g = w->geometry();
    if (isTextLabel(w)) {
        const auto *label = static_cast<const QLabel *>(w);
        if (label->text().isEmpty())
            return {};
        const int m = label->margin();
        // The label's contents rectangle, less its margin, is moved into parent coordinates so it
        // can be compared with its siblings' geometry.
        const QRect inside = label->contentsRect().marginsRemoved(QMargins(m, m, m, m)).translated(g.topLeft());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // The result is clipped to the label, so text that spills out does not count beyond the
        // label's rectangle. For example, in a 100 px wide left-aligned label, 40 px of text gives
        // a 40 px ink rectangle at its left edge, and a control starting 60 px in does not overlap
        // it.
        return label->fontMetrics().boundingRect(inside, flags, label->text()).intersected(g);
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return {g.topLeft(), QSize(std::min(g.width(), w->sizeHint().width()), g.height())};
    return g;
}

// Whether the caption shows whole. A frame's title is measured where the style draws it (a frame's
// least size also holds its contents, which are looked at by themselves).
bool captionShows(const QWidget *w)
{
    // A push button as wide as the style asks for its caption shows it whole.
    if (qobject_cast<const QPushButton *>(w) && w->width() >= w->sizeHint().width())
        return true;
    const auto *frame = qobject_cast<const QGroupBox *>(w);
    if (!frame)
        return captionFits(w, w->size());
    // The option is filled in the way a group box fills its own, so the style places the title
    // exactly where it draws it; a checkable frame also asks for its check box, which shares the
    // title row.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (frame->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // The title fits only when its whole rectangle lies inside the frame.
    return frame->rect().contains(title);
}

bool hasCaption(const QWidget *w)
{
    if (isTextLabel(w))
        return !static_cast<const QLabel *>(w)->text().isEmpty();
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QCheckBox *>(w) ||
        qobject_cast<const QRadioButton *>(w))
        return !static_cast<const QAbstractButton *>(w)->text().isEmpty();
    if (const auto *frame = qobject_cast<const QGroupBox *>(w))
        return !frame->title().isEmpty();
    return false;
}

// Closed ranges meet when they share a pixel: 0..9 and 9..20 meet, while 0..9 and 10..20 do not.
bool rangesMeet(int firstA, int lastA, int firstB, int lastB) { return firstA <= lastB && firstB <= lastA; }

void settle()
{
    // Handling posted events can post more, such as layout requests, so a fixed three rounds are
    // run to let the layout settle.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

QStringList layoutFaults(QWidget *window, const QList<MeantOverlap> &meant)
{
    QStringList faults;
    const QString where = window->objectName();
    // With no font files the platform draws every glyph as a box as wide as the font is high, and
    // every measurement below would be of boxes.
    if (QFontDatabase::families().isEmpty())
        faults << QStringLiteral("%1: the platform has no fonts; captions would be measured as boxes (on the "
                                 "offscreen platform QT_QPA_FONTDIR names the folder of font files)")
                      .arg(where);
    // The window itself is a parent. Every displayed descendant is added as well, except tab
    // controls and splitters, whose children are never compared with each other.
    QList<QWidget *> parents{window};
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!shows(w, window))
            continue;
        if (hasCaption(w) && !captionShows(w))
            faults
                << QStringLiteral("%1: the caption of %2 does not fit its %3 px").arg(where, nameOf(w)).arg(w->width());
        // The pages of a tab control and the parts of a splitter lie against each other by design.
        if (!qobject_cast<QTabWidget *>(w) && !qobject_cast<QSplitter *>(w))
            parents << w;
    }
    for (const QWidget *parent : parents) {
        QList<QWidget *> kids;
        for (QObject *o : parent->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && shows(w, window))
                kids << w;
        for (int i = 0; i < kids.size(); ++i) {
            for (int j = i + 1; j < kids.size(); ++j) {
                const QWidget *a = kids[i], *b = kids[j];
                // Meant pairs are accepted in either order.
                if (meant.contains({nameOf(a), nameOf(b)}) || meant.contains({nameOf(b), nameOf(a)}))
                    continue;
                const QRect ia = inkRect(a), ib = inkRect(b);
                if (ia.isEmpty() || ib.isEmpty())
                    continue;
                const QString pair = QStringLiteral("%1: %2 (%3) and %4 (%5)")
                                         .arg(where, nameOf(a), rectText(ia), nameOf(b), rectText(ib));
                const bool labels = isTextLabel(a) || isTextLabel(b);
                // A text label counts as overlapping only through its text. Two controls that are
                // not text labels also overlap when their whole rectangles intersect, even if
                // their ink rectangles do not.
                if (ia.intersects(ib) || (!labels && a->geometry().intersects(b->geometry()))) {
                    faults << pair + QStringLiteral(" overlap");
                    continue;
                }
                // QRect::right() is left + width - 1, so a control spanning 0..49 touches one
                // whose left edge is 50 when their vertical ranges meet.
                const bool besideEachOther = rangesMeet(ia.top(), ia.bottom(), ib.top(), ib.bottom()) &&
                                             (ia.right() + 1 == ib.left() || ib.right() + 1 == ia.left());
                // Only push buttons are also checked for touching vertically, which happens when
                // their horizontal ranges meet and one's bottom is the pixel above the other's
                // top.
                const bool buttonsStacked = qobject_cast<const QPushButton *>(a) &&
                                            qobject_cast<const QPushButton *>(b) &&
                                            rangesMeet(ia.left(), ia.right(), ib.left(), ib.right()) &&
                                            (ia.bottom() + 1 == ib.top() || ib.bottom() + 1 == ia.top());
                if (besideEachOther || buttonsStacked)
                    faults << pair + QStringLiteral(" touch");
            }
        }
    }
    return faults;
}

namespace {

QStringList faultsOnEveryPage(QWidget *window, const QList<MeantOverlap> &meant, const QString &size)
{
    settle();
    QStringList faults = layoutFaults(window, meant);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        // The page that was current is restored, and events are settled again before the next tab
        // control is checked.
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            settle();
            faults += layoutFaults(window, meant);
        }
        tabs->setCurrentIndex(shown);
        settle();
    }
    // A fault seen on several pages is listed once. This must happen before the size is appended,
    // because the appended text is the same for every line.
    faults.removeDuplicates();
    for (QString &f : faults)
        f += QStringLiteral(" (%1, window %2x%3)").arg(size).arg(window->width()).arg(window->height());
    return faults;
}

} // namespace

QStringList layoutFaultsAtBothSizes(QWidget *window, const QList<MeantOverlap> &meant)
{
    QStringList faults = faultsOnEveryPage(window, meant, QStringLiteral("as opened"));
    // A window fixed at one size is checked only as opened.
    if (window->minimumSize() != window->maximumSize()) {
        window->resize(window->minimumSize());
        faults += faultsOnEveryPage(window, meant, QStringLiteral("at its least size"));
    }
    return faults;
}

} // namespace tess::test
