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
struct OkresRejestru {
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
    QToolButton* KalendarzOd() const { return kalendarzOd_; }
    QToolButton* KalendarzDo() const { return kalendarzDo_; }

    // The period as typed. A field whose text is not a date shows its message ("Wprowadź datę do
    // pola "od" ...") and throws the conversion error: the caller's filter stops there.
    OkresRejestru Sprawdz() const;

private:
    void wybierzDate(QLineEdit* pole);
    QLineEdit* od_;
    QLineEdit* do_;
    QToolButton* kalendarzOd_;
    QToolButton* kalendarzDo_;
};

// One condition of a register's query: fixed text naming a parameter, and that parameter's value.
struct WarunekRejestru {
    QString Tekst;     // " AND W.DataBadan >= :Od"
    QString Parametr;  // "Od"
    QVariant Wartosc;
};

// The start and end conditions of a period on the date column `kolumna` ("W.DataBadan"), both
// ends included; none for an empty field.
QList<WarunekRejestru> WarunkiOkresu(const OkresRejestru& okres, const QString& kolumna);

// The selects, each followed by the conditions, united (UNION drops rows equal in every column),
// then ordered from outside by `porzadek` (an expression over the alias R, "" for none).
QString SqlRejestru(const QStringList& selecty, const QList<WarunekRejestru>& warunki, const QString& porzadek);
// The values of the conditions bound to the query's parameters.
void UstawParametry(kit::db::Query& zapytanie, const QList<WarunekRejestru>& warunki);

// The ordering by one column of R, ascending, empty values first on both engines; a text column
// is ordered with the Polish letters after their base letters, case aside.
QString PorzadekRejestru(const kit::db::Database& baza, const QString& kolumna, bool tekst);

// A read-only list of a register: whole-row selection, odd record numbers striped.
kit::forms::DbGrid* ListaRejestru(QWidget* parent, kit::db::DataSource& zrodlo,
                                   const QList<kit::forms::GridColumn>& kolumny, const QColor& pasek);

// The domain text of a field shown by the register's own table of texts ("" for any other code).
void TekstyDziedzin(kit::db::Field& pole, std::function<QString(const QString&)> tekst);

// The records of a register dataset for a family export: the record fragment's placeholders
// built by `znaczniki` for the current record.
class RekordyRejestru : public ExportRecords {
public:
    RekordyRejestru(kit::db::Dataset& zbior, std::function<TZnacznikiRtf(int lp)> znaczniki)
        : zbior_(zbior), znaczniki_(std::move(znaczniki))
    {
    }
    void Pierwszy() override;
    int LiczbaRekordow() override;
    void Nastepny() override;
    TZnacznikiRtf Znaczniki(int lp) override { return znaczniki_(lp); }

private:
    kit::db::Dataset& zbior_;
    std::function<TZnacznikiRtf(int)> znaczniki_;
};

// The window of a register: a fixed-size dialog centred on the screen with its top bar; the
// filter panel, when it has one, is hidden at start and laid over the lists.
class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    QToolButton* UstawFiltr() const { return ustawFiltr_; }
    QToolButton* Drukuj() const { return drukuj_; }
    QToolButton* Pomoc() const { return pomoc_; }
    QToolButton* Zamknij() const { return zamknij_; }
    QMenu* MenuDrukuj() const { return menuDrukuj_; }
    QAction* PrzygotujWydruk() const { return przygotujWydruk_; }
    QAction* EksportujDoPliku() const { return eksportujDoPliku_; }
    QFrame* Filtr() const { return filtr_; }

    // "Ustaw filtr": shows the filter panel, or hides it when it is shown.
    void PrzelaczFiltr();
    // "Przygotuj wydruk" and "Eksportuj do pliku" of the "Drukuj" menu.
    virtual void Wydrukuj() = 0;
    virtual void Eksportuj() = 0;

protected:
    RegisterWindow(const QString& nazwa, const QString& tytul, const QString& pomoc, QWidget* parent);
    // The bar's buttons in their order; a window adds its own before the help button.
    QHBoxLayout* Pasek() const { return pasek_; }
    QVBoxLayout* Uklad() const { return uklad_; }
    // The filter panel, laid over `nad` (the lists) at its top left corner.
    void UstawPanelFiltru(QFrame* filtr, QWidget* nad);
    void UkryjFiltr();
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
QToolButton* PrzyciskRejestru(QWidget* parent, const QString& nazwa, const QString& tekst,
                              const QString& podpowiedz = {});

}  // namespace orders
