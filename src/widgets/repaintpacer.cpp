/*
 * Each repaint handles the pending events of the chosen kinds and then restarts the interval
 * clock.
 */
#include "widgets/repaintpacer.h"

#include <QCoreApplication>

namespace tess {

RepaintPacer::RepaintPacer(QEventLoop::ProcessEventsFlags flags) : m_flags(flags) {}

void RepaintPacer::repaint()
{
    QCoreApplication::processEvents(m_flags);
    m_clock.start();
}

} // namespace tess
