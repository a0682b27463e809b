/*
 * A combo box of the machine's drives that emits driveChanged when the user or setDrive picks
 * another drive, but not while refreshDrives refills the list under m_filling.
 */
#include "widgets/drivelistbox.h"

#include "core/fileselector.h"
#include "widgets/nowheel.h"

#include <QSignalBlocker>

namespace tess {

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("Drive1"));
    // A wheel turned over the closed list switches no drive.
    refuseWheelPicks(this);
    refreshDrives();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_filling)
            Q_EMIT driveChanged(drive());
    });
}

QString DriveListBox::drive() const { return currentData().toString(); }

bool DriveListBox::setDrive(const QString &pathOrDrive)
{
    QStringList drives;
    for (int i = 0; i < count(); ++i)
        drives.append(itemData(i).toString());
    // driveOfPath chooses among the drives in the item data; a path on no listed drive leaves the
    // selection unchanged and returns false.
    const QString d = driveOfPath(pathOrDrive, drives);
    const int i = d.isEmpty() ? -1 : int(drives.indexOf(d));
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

void DriveListBox::refreshDrives()
{
    const QString current = drive();
    m_filling = true;
    clear();
    for (const QString &d : availableDrives()) {
#ifdef Q_OS_WIN
        // On Windows the first two characters are shown lower-cased; the item data keeps the full
        // text that drive() returns.
        addItem(d.left(2).toLower(), d);
#else
        addItem(d, d);
#endif
    }
    const int i = findData(current);
    // The previous drive stays selected if it is still listed, otherwise the first; because
    // m_filling is set, this switch emits no driveChanged.
    setCurrentIndex(i >= 0 ? i : 0);
    m_filling = false;
}

} // namespace tess
