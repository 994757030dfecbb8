// `TForm18` — client editor "Klient" (ClientEditor); `TForm19` — client search "Znajdź klienta"
// (ClientSearch).
#pragma once

#include "core/edit_window.h"
#include "core/search_dialog.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace kit::db {
class Query;
}
namespace kit::forms {
class DbEdit;
class DbNavigator;
}  // namespace kit::forms

class ClientEditor : public EditWindow {
    Q_OBJECT
public:
    explicit ClientEditor(QWidget* parent = nullptr);
    ~ClientEditor() override;
    // Null when no box carries that field name.
    kit::forms::DbEdit* Pole(const QString& name) const;
    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    kit::db::Dataset* GuardedDataset() override;

private:
    // Created with the editor as Qt parent, which deletes them; no delete is needed here.
    kit::forms::DbNavigator* navigator_;
    QPushButton* close_;
};

class ClientSearch : public SearchDialog {
    Q_OBJECT
public:
    explicit ClientSearch(QWidget* parent = nullptr);
    ~ClientSearch() override;

private:
    // Rebuilds the query for column i and forgets the running search.
    void fieldChosen(int i) override;
    void search() override;
    // Returns true after storing the key in last_ and moving the client table; false changes
    // neither.
    bool next(int po);

    int field_ = 0;
    int last_ = 0;  // the key of the last match shown
};

// Null until assigned; each window's destructor resets its pointer if it still names that window.
inline ClientEditor* Form18 = nullptr;
inline ClientSearch* Form19 = nullptr;

void OpenClient();
void OpenClientSearch();
