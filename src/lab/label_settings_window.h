// `TForm130` — the label format settings "Ustawienia - format etykiety wyposażenia pomiarowo
// badawczego": the label's size and frame, its rows and each row's columns, and for every cell
// its width, content, font, colour and weight, kept in the one record of `USTAWIENIAEtykieta`.
#pragma once

#include "core/edit_window.h"
#include "kit/db/dataset.h"

class QLabel;
class QTabWidget;
class QToolButton;
namespace kit::forms {
class DbEdit;
}

class LabelSettingsWindow : public EditWindow {
    Q_OBJECT
public:
    explicit LabelSettingsWindow(QWidget* parent = nullptr);
    ~LabelSettingsWindow() override;

    kit::db::Table Table1;
    kit::db::DataSource DSTable1;

    // A bound control by its field's name ("EtW2K3Wartosc"), and the arrows beside a field.
    template <class Control>
    Control* Pole(const QString& pole) const
    {
        return findChild<Control*>(pole);
    }
    QToolButton* Arrow(const QString& pole, bool wGore) const;
    QToolButton* ButtonNamed(const QString& podpowiedz) const;
    QTabWidget* RowTabs() const { return wiersze_; }
    QTabWidget* Columns(int wiersz) const { return kolumny_[wiersz - 1]; }

    void Cofnij();
    void Zastosuj();

protected:
    kit::db::Dataset* GuardedDataset() override { return &Table1; }
    QString GuardFirstLine() const override { return SettingsChangesQuestion; }
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* poleZeStrzalkami(const QString& pole, const QString& jednostka, bool tylkoStrzalki,
                              std::function<QVariant(const QVariant&, bool)> krok);
    QWidget* zbudujKomorke(int wiersz, int kolumna);
    QLabel* napis(const QString& tekst, const QString& pole);
    QWidget* zbudujWiersz(int wiersz);
    void pokazZakladki(QTabWidget* zakladki, const QString& tekst);
    void strzalka(const QString& pole, bool wGore, const std::function<QVariant(const QVariant&, bool)>& krok);

    QTabWidget* wiersze_ = nullptr;
    QTabWidget* kolumny_[3] = {};
};

inline LabelSettingsWindow* Form130 = nullptr;

void OpenLabelSettings();
