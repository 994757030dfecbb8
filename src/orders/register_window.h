// What every register window is built of: the period of dates with its calendar buttons and
// its checks, the top bar ("Ustaw filtr", "Drukuj" with its menu, help, "Zamknij") with the
// filter panel laid over the lists, the read-only striped lists, and the query of a register
// assembled from fixed text with every value the user typed or chose bound as a parameter.
#pragma once

#include "kit/db/dataset.h"
#include "kit/forms/db_grid.h"
#include "core/rtf_export.h"

#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAction;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace orders {

// The dates of a period; an invalid date is an empty field.
struct PeriodRange {
    QDate Od;
    QDate Do;
};

// "Pokaż zlecania za okres:": the start field "od:" and the end field "do:", each with its "..."
// calendar button.
class RegisterPeriod : public QGroupBox {
    Q_OBJECT
public:
    explicit RegisterPeriod(QWidget* parent = nullptr);

    QLineEdit* Od() const { return from_; }
    QLineEdit* Do() const { return to_; }
    QToolButton* CalendarFrom() const { return calendarFrom_; }
    QToolButton* CalendarTo() const { return calendarTo_; }

    // The period as typed. A field whose text is not a date shows its message ("Wprowadź datę do
    // pola "od" ...") and throws the conversion error: the caller's filter stops there.
    PeriodRange CheckInput() const;

private:
    void chooseDate(QLineEdit* field);
    QLineEdit* from_;
    QLineEdit* to_;
    QToolButton* calendarFrom_;
    QToolButton* calendarTo_;
};

// One condition of a register's query: fixed text naming a parameter, and that parameter's value.
struct RegisterCondition {
    QString Tekst;     // " AND W.DataBadan >= :Od"
    QString Parameter;  // "Od"
    QVariant Wartosc;
};

// The start and end conditions of a period on the date column `column` ("W.DataBadan"), both
// ends included; none for an empty field.
QList<RegisterCondition> PeriodConditions(const PeriodRange& period, const QString& column);

// The selects, each followed by the conditions, united (UNION drops rows equal in every column),
// then ordered from outside by `ordering` (an expression over the alias R, "" for none).
QString RegisterSql(const QStringList& selects, const QList<RegisterCondition>& conditions, const QString& ordering);
// The values of the conditions bound to the query's parameters.
void SetParameters(kit::db::Query& query, const QList<RegisterCondition>& conditions);

// The ordering by one column of R, ascending, empty values first on both engines; a text column
// is ordered with the Polish letters after their base letters, case aside.
QString RegisterOrder(const kit::db::Database& database, const QString& column, bool str);

// A read-only list of a register: whole-row selection, odd record numbers striped.
kit::forms::DbGrid* RegisterList(QWidget* parent, kit::db::DataSource& source,
                                 const QList<kit::forms::GridColumn>& columns, const QColor& progress);

// The domain text of a field shown by the register's own table of texts ("" for any other code).
void DomainTexts(kit::db::Field& field, std::function<QString(const QString&)> str);

// The records of a register dataset for a family export: the record fragment's placeholders
// built by `placeholders` for the current record.
class RegisterRecords : public ExportRecords {
public:
    RegisterRecords(kit::db::Dataset& dataset, std::function<RtfPlaceholders(int ordinal)> placeholders)
        : dataset_(dataset), placeholders_(std::move(placeholders))
    {
    }
    void Pierwszy() override;
    int RecordCount() override;
    void NextOne() override;
    RtfPlaceholders Placeholders(int ordinal) override { return placeholders_(ordinal); }

private:
    kit::db::Dataset& dataset_;
    std::function<RtfPlaceholders(int)> placeholders_;
};

// The window of a register: a fixed-size dialog centred on the screen with its top bar; the
// filter panel, when it has one, is hidden at start and laid over the lists.
class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    QToolButton* SetFilter() const { return setFilter_; }
    QToolButton* Drukuj() const { return print_; }
    QToolButton* Pomoc() const { return help_; }
    QToolButton* Zamknij() const { return close_; }
    QMenu* PrintMenuButton() const { return printMenu_; }
    QAction* PreparePrintout() const { return preparePrintout_; }
    QAction* ExportToFile() const { return exportToFile_; }
    QFrame* CurrentFilter() const { return filter_; }

    // "Ustaw filtr": shows the filter panel, or hides it when it is shown.
    void ToggleFilter();
    // "Przygotuj wydruk" and "Eksportuj do pliku" of the "Drukuj" menu.
    virtual void PrintOut() = 0;
    virtual void Eksportuj() = 0;

protected:
    RegisterWindow(const QString& name, const QString& title, const QString& help, QWidget* parent);
    // The bar's buttons in their order; a window adds its own before the help button.
    QHBoxLayout* Bar() const { return bar_; }
    QVBoxLayout* LayoutData() const { return layout_; }
    // The filter panel, laid over `above` (the lists) at its top left corner.
    void SetFilterPanel(QFrame* filter, QWidget* above);
    void HideFilter();
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* setFilter_;
    QToolButton* print_;
    QToolButton* help_;
    QToolButton* close_;
    QMenu* printMenu_;
    QAction* preparePrintout_;
    QAction* exportToFile_;
    QHBoxLayout* bar_;
    QVBoxLayout* layout_;
    QFrame* filter_ = nullptr;
    QWidget* filtered_ = nullptr;
};

// A button of a register's bar.
QToolButton* RegisterButton(QWidget* parent, const QString& name, const QString& str, const QString& hint = {});

}  // namespace orders
