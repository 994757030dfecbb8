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

    QLineEdit* Od() const { return od_; }
    QLineEdit* Do() const { return do_; }
    QToolButton* CalendarFrom() const { return kalendarzOd_; }
    QToolButton* CalendarTo() const { return kalendarzDo_; }

    // The period as typed. A field whose text is not a date shows its message ("Wprowadź datę do
    // pola "od" ...") and throws the conversion error: the caller's filter stops there.
    PeriodRange CheckInput() const;

private:
    void wybierzDate(QLineEdit* pole);
    QLineEdit* od_;
    QLineEdit* do_;
    QToolButton* kalendarzOd_;
    QToolButton* kalendarzDo_;
};

// One condition of a register's query: fixed text naming a parameter, and that parameter's value.
struct RegisterCondition {
    QString Tekst;     // " AND W.DataBadan >= :Od"
    QString Parameter;  // "Od"
    QVariant Wartosc;
};

// The start and end conditions of a period on the date column `kolumna` ("W.DataBadan"), both
// ends included; none for an empty field.
QList<RegisterCondition> PeriodConditions(const PeriodRange& okres, const QString& kolumna);

// The selects, each followed by the conditions, united (UNION drops rows equal in every column),
// then ordered from outside by `porzadek` (an expression over the alias R, "" for none).
QString RegisterSql(const QStringList& selecty, const QList<RegisterCondition>& warunki, const QString& porzadek);
// The values of the conditions bound to the query's parameters.
void SetParameters(kit::db::Query& zapytanie, const QList<RegisterCondition>& warunki);

// The ordering by one column of R, ascending, empty values first on both engines; a text column
// is ordered with the Polish letters after their base letters, case aside.
QString RegisterOrder(const kit::db::Database& baza, const QString& kolumna, bool tekst);

// A read-only list of a register: whole-row selection, odd record numbers striped.
kit::forms::DbGrid* RegisterList(QWidget* parent, kit::db::DataSource& zrodlo,
                                   const QList<kit::forms::GridColumn>& kolumny, const QColor& pasek);

// The domain text of a field shown by the register's own table of texts ("" for any other code).
void DomainTexts(kit::db::Field& pole, std::function<QString(const QString&)> tekst);

// The records of a register dataset for a family export: the record fragment's placeholders
// built by `znaczniki` for the current record.
class RegisterRecords : public ExportRecords {
public:
    RegisterRecords(kit::db::Dataset& zbior, std::function<RtfPlaceholders(int lp)> znaczniki)
        : zbior_(zbior), znaczniki_(std::move(znaczniki))
    {
    }
    void Pierwszy() override;
    int RecordCount() override;
    void NextOne() override;
    RtfPlaceholders Placeholders(int lp) override { return znaczniki_(lp); }

private:
    kit::db::Dataset& zbior_;
    std::function<RtfPlaceholders(int)> znaczniki_;
};

// The window of a register: a fixed-size dialog centred on the screen with its top bar; the
// filter panel, when it has one, is hidden at start and laid over the lists.
class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    QToolButton* SetFilter() const { return ustawFiltr_; }
    QToolButton* Drukuj() const { return drukuj_; }
    QToolButton* Pomoc() const { return pomoc_; }
    QToolButton* Zamknij() const { return zamknij_; }
    QMenu* PrintMenuButton() const { return menuDrukuj_; }
    QAction* PreparePrintout() const { return przygotujWydruk_; }
    QAction* ExportToFile() const { return eksportujDoPliku_; }
    QFrame* CurrentFilter() const { return filtr_; }

    // "Ustaw filtr": shows the filter panel, or hides it when it is shown.
    void ToggleFilter();
    // "Przygotuj wydruk" and "Eksportuj do pliku" of the "Drukuj" menu.
    virtual void PrintOut() = 0;
    virtual void Eksportuj() = 0;

protected:
    RegisterWindow(const QString& nazwa, const QString& tytul, const QString& pomoc, QWidget* parent);
    // The bar's buttons in their order; a window adds its own before the help button.
    QHBoxLayout* Bar() const { return pasek_; }
    QVBoxLayout* LayoutData() const { return uklad_; }
    // The filter panel, laid over `nad` (the lists) at its top left corner.
    void SetFilterPanel(QFrame* filtr, QWidget* nad);
    void HideFilter();
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* ustawFiltr_;
    QToolButton* drukuj_;
    QToolButton* pomoc_;
    QToolButton* zamknij_;
    QMenu* menuDrukuj_;
    QAction* przygotujWydruk_;
    QAction* eksportujDoPliku_;
    QHBoxLayout* pasek_;
    QVBoxLayout* uklad_;
    QFrame* filtr_ = nullptr;
    QWidget* podFiltrem_ = nullptr;
};

// A button of a register's bar.
QToolButton* RegisterButton(QWidget* parent, const QString& nazwa, const QString& tekst,
                              const QString& podpowiedz = {});

}  // namespace orders
