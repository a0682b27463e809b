#pragma once
// The application as a feature's install step sees it: the signals the features connect to and the
// one end a feature may ask for. The application object is one (application.h); the install steps
// take this and never the application itself, which includes them.

#include <QObject>

namespace tess {

class FeatureHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Ends the run after the settings store was emptied, the settings left unwritten
    // (Application::endWithoutSavingSettings tells the whole of it).
    virtual void endWithoutSavingSettings() = 0;

Q_SIGNALS:
    // Values of MainSettings changed outside the windows that show them (the Options dialog):
    // every window refreshes what it shows.
    void settingsApplied();
    // Apply the user script's META commands (includeSort: its sort commands too).
    void metaScanRequested(bool includeSort);
    // The window is shown and TipsShow is 1: the tip-of-the-day window (once it exists) shows
    // itself modally here, before "Application Path" is written.
    void tipsRequested();
};

} // namespace tess
