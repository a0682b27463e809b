#pragma once
// A stored-filter window (" Manage Filters" for the drawing filter): the list List1 of the shared
// or, with "Show Personal Filters" ticked, the personal list file; the pattern box, "&Remove" and
// "&Add". A double-click hands the entry to the target box and hides the window. One class serves
// every stored-filter window through its FilterWindowConfig.

#include "core/filterlists.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tess {

class frmDWGFilter final : public QDialog
{
    Q_OBJECT
public:
    // apply: receives the pattern on a double-click (the target box).
    frmDWGFilter(const FilterWindowConfig &config, std::function<void(const QString &)> apply,
                 QWidget *parent = nullptr);

    QListWidget *List1 = nullptr;
    QCheckBox *chkPersonalSettings = nullptr;
    QLineEdit *tbDWGFilter = nullptr; // the pattern box, named as its configuration says
    QPushButton *cmdRemove = nullptr;
    QPushButton *cmdAdd = nullptr;

    QStringList entries() const;
    // Puts a pattern into the pattern box, as the opener does with the target box's filter.
    void setPattern(const QString &pattern);
    // Saves the list's changes since it was loaded into the chosen list file as it is now (what
    // another user saved meanwhile stays, and the list shows it); a failure is named in a message.
    void SaveFilter();
    // Empties the list and fills it from the chosen file. When the file cannot be read the list
    // stays empty, a message names it, and Add and Remove are disabled so that nothing is written
    // over it.
    void loadList();

    void List1_Click();
    void List1_DblClick();
    void cmdAdd_Click();
    void cmdRemove_Click();

    // The close box ended the window (and stored the choice of list); its opener lets it go.
    bool wasUnloaded() const { return m_unloaded; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void UpdateFilterButtons();
    QString currentFile() const;

    const FilterWindowConfig &m_config;
    std::function<void(const QString &)> m_apply;
    QStringList m_loaded; // the list as last read from or written to the file
    bool m_loadFailed = false;
    TextEncoding m_encoding = TextEncoding::System; // the list file's, as read last
    bool m_unloaded = false;
};

} // namespace tess
