// `TForm125` — "Wyszukaj klientów z mijającym terminem badań.": the clients whose latest tests of
// a method fall due again within the typed number of days, by the multiple of the limit value
// their workplaces reached (a year above 0,5; two years from 0,2, or 0,1 for the airborne
// agents, to 0,5), with its printout `TRaport45`. The window only reads.
#pragma once

#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>

class QToolButton;

namespace orders {

// The window's text of a domain code ("" for a code it does not know).
QString RetestingDomain(const QString& domainCode);

// The union of the blocks the domains registered (orders/register_sources.h): parameters :Termin730 and :Termin365, the cut-off date less
// 730 and less 365 days; ordered by the order's date, then the client's short name.
QString RetestingSql(const kit::db::Database& database);
// The cut-off date `days` days after `today`, at most the last day the dates can hold.
QDate CutoffDate(const QDate& today, qint64 days);

// The days box: digits and backspace only; any other typed character is refused with a beep.
class DaysEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DaysEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class DueForRetestingWindow : public QDialog {
    Q_OBJECT
public:
    // Opening runs the search with the initial 90 days.
    explicit DueForRetestingWindow(QWidget* parent = nullptr);
    ~DueForRetestingWindow() override;

    // "Wykonaj": closes the list, then searches with the typed count; an empty count, or one past
    // the range of a whole number, throws its message and leaves the list closed.
    void Wykonaj();
    // "Drukuj": the printout through the print path.
    void Drukuj();

    DaysEdit* Days() const { return days_; }
    QToolButton* RunButton() const { return run_; }
    QToolButton* PrintButton() const { return print_; }
    QToolButton* Pomoc() const { return help_; }
    QToolButton* Zamknij() const { return close_; }
    kit::forms::DbGrid* Lista() const { return list_; }

    kit::db::Query Query1;
    kit::db::DataSource DSQuery1;

private:
    void search(qint64 days);
    DaysEdit* days_;
    QToolButton* run_;
    QToolButton* print_;
    QToolButton* help_;
    QToolButton* close_;
    kit::forms::DbGrid* list_;
};

inline DueForRetestingWindow* Form125 = nullptr;

// "Wyszukaj mijające terminy badań.": the window by the opener's rule.
void OpenDueDates();

}  // namespace orders
