#pragma once
// " Tessaline - Night Run": a start time of day and "Activate". While armed, a one-second timer
// counts down in the window and in the caption of the main window's Create && RUN button, which it
// presses once when the start time comes; both Create buttons stay disabled meanwhile.

#include <QDateTime>
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tess {

struct NightRunFindings;

class frmNightRun final : public QDialog
{
    Q_OBJECT
public:
    explicit frmNightRun(QWidget *parent = nullptr);

    bool isArmed() const;

    void chkActivate_Click(bool armed);
    void cmdClose_Click();
    void Timer1_Timer();
    // Once the run has fired: whether AutoCAD was started, when, and why not, shown again in the
    // window (without taking the focus) for the morning's first look; arming again clears it.
    void showOutcome(const NightRunFindings &found);

    QLabel *Label1 = nullptr;
    QLineEdit *tbRunTime = nullptr;
    QLabel *Label2 = nullptr;
    QCheckBox *chkActivate = nullptr;
    QLabel *lblCountDown = nullptr;
    QLabel *lblOutcome = nullptr; // the last run's outcome beside Close
    QPushButton *cmdClose = nullptr;
    QTimer *Timer1 = nullptr;

Q_SIGNALS:
    // Armed or disarmed: the Create buttons (Command1_Compile and cmdCreateAndRun) stay off while armed.
    void armedChanged(bool armed);
    // The caption cmdCreateAndRun shows (the count-down while armed).
    void runCaptionChanged(const QString &caption);
    // The start time came: Create && RUN as a night run, when cmdCreateAndRun could be pressed.
    void createAndRunRequested();

protected:
    // The close box disarms, so the Create buttons come back, and releases the window: the next
    // opening starts again from the initial start time, 8:30:00 PM.
    void closeEvent(QCloseEvent *event) override;

private:
    QDateTime m_armedAt;
};

} // namespace tess
