// `TForm33` — the copy of a workplace description "Kopiuj opis stanowiska.": the named workplaces
// of the current client over sixteen domains, and "Wklej", which writes the chosen one's common
// description fields into the workplace record open in the description window, unposted.
#pragma once

#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kit::forms {
class DbNavigator;
}

namespace domains {

// The union of the client's named workplaces (parameter :NumerRec the client), by order number,
// domain and workplace.
QString DescriptionCopySql(const kit::db::Database& database);

// No signals or slots of its own: the window needs no meta-object beyond its dialog's.
class DescriptionCopyWindow : public QDialog {
public:
    explicit DescriptionCopyWindow(QWidget* parent = nullptr);
    ~DescriptionCopyWindow() override;

    // "Wklej": the selected workplace's fields into the current scope line's workplace record,
    // left in editing; then the window closes. An empty list, or an error while reading or
    // writing, leaves the window open (the fields already written stay in the edit).
    void Wklej();

    kit::forms::DbNavigator* Navigator() const { return navigator_; }
    QPushButton* PasteDescriptionButton() const { return paste_; }
    QPushButton* Zamknij() const { return close_; }
    kit::forms::DbGrid* Lista() const { return list_; }
    QLabel* Etykieta(int i) const { return labels_[i]; }  // agent, domain, workplace, place

    kit::db::Query Query1;  // the workplaces
    kit::db::Table Table1;  // the selected workplace, open only while pasting
    kit::db::DataSource DSQuery1;

private:
    void showRow();
    kit::forms::DbNavigator* navigator_;
    QPushButton* paste_;
    QPushButton* close_;
    kit::forms::DbGrid* list_;
    QLabel* labels_[4];
};

inline DescriptionCopyWindow* Form33 = nullptr;

// "Kopiuj opis" of a description window: the window by the opener's rule.
void CopyWorkplaceDescription();

}  // namespace domains
