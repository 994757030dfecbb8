// The main window of the program: navigation, the client, order and scope grids, status bar.
#pragma once

#include "app/settings_file.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolButton;
class TPasekNawigacji;
namespace kit::db {
class DataSource;
}
namespace kit::forms {
class DbGrid;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Creation runs the start password, the start-of-work checks and restores the pane sizes;
    // `Odmowa()` is true when a wrong password ended it (the window is then never shown).
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;
    bool Odmowa() const { return odmowa_; }

    // The progress bar of the print path and of long work, on the status bar.
    void PokazPasekPostepu();
    void ZwolnijPasekPostepu();
    QProgressBar* PasekPostepu = nullptr;

    // Every error that no window handles ends here; the program goes on.
    void Wyjotki(const std::exception& e);

    // The connection label at the foot of the navigation bar.
    void UstawEtykietePolaczenia();

    // Operations of the tool rows, the KLIENT items and the double-clicks.
    void DodajKlienta(bool sprawdzOczekujace);
    void EdytujKlienta();
    void UsunKlienta();
    void DodajZlecenie(bool sprawdzOczekujace);
    void EdytujZlecenie();
    void UsunZlecenie();
    void OkreslZakres();
    void UsunZakres();
    void WprowadzWyniki();  // SpeedButton22Click
    void SprawozdanieZbiorcze();  // SpeedButton24Click
    void SprawozdanieZakresu();   // SpeedButton25Click

    // Navigation items run through here, with the item shown selected while its window is open.
    void WybierzPozycje(const QString& naglowek, const QString& pozycja);

    // Widgets tests and later windows reach.
    QToolButton* Przycisk(const QString& podpowiedz) const;
    kit::forms::DbGrid* SiatkaKlientow() const { return siatkaKlient_; }
    kit::forms::DbGrid* SiatkaZlecen() const { return siatkaZlecenie_; }
    kit::forms::DbGrid* SiatkaZakresu() const { return siatkaZakres_; }
    TPasekNawigacji* Nawigacja() const { return nawigacja_; }
    QSplitter* SplitterPion() const { return splitterPion_; }
    QSplitter* SplitterPracy() const { return splitterPracy_; }
    QLabel* NazwaKlienta() const { return nazwaKlienta_; }
    QLabel* NumerZlecenia() const { return numerZlecenia_; }
    QMenu* MenuPrzegladu() const { return menuPrzegladu_; }
    bool PytanieOWyposazeniu() const { return pytanieOWyposazeniu_; }

    // What later modules register: the windows behind the navigation items and buttons.
    using Akcja = std::function<void()>;
    static void RejestrujPozycje(const QString& naglowek, const QString& pozycja, Akcja akcja);
    static void RejestrujOknoDziedziny(const QString& kod, Akcja akcja);
    static void RejestrujAkcje(const QString& nazwa, Akcja akcja);  // "Sprawozdanie", "PrzegladWydruk" ...

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* zbudujGornyPasek();
    QWidget* zbudujPanel(const QString& etykieta, QLabel** wartosc, const QStringList& podpowiedzi,
                         kit::db::DataSource& zrodlo, kit::forms::DbGrid** siatka);
    void polaczPrzyciski();
    void KontrolaStartowa();
    void PytanieOWyposazenie();
    void odswiezEtykiety();
    void zastosujRozmiary();
    void uruchom(const QString& nazwa);

    TPasekNawigacji* nawigacja_ = nullptr;
    QSplitter* splitterPion_ = nullptr;
    QSplitter* splitterPracy_ = nullptr;
    kit::forms::DbGrid* siatkaKlient_ = nullptr;
    kit::forms::DbGrid* siatkaZlecenie_ = nullptr;
    kit::forms::DbGrid* siatkaZakres_ = nullptr;
    QLabel* nazwaKlienta_ = nullptr;
    QLabel* numerZlecenia_ = nullptr;
    QLabel* etykietaZakoncz_ = nullptr;
    QMenu* menuPrzegladu_ = nullptr;
    QHash<QString, QToolButton*> przyciski_;
    bool pytanieOWyposazeniu_ = false;
    bool pierwszePokazanie_ = true;
    bool odmowa_ = false;
    RozmiaryPaneli rozmiary_;
};

inline TForm1* Form1 = nullptr;

inline const QString TytulGlownegoOkna =
    QStringLiteral("Veskarin - Program wspomagający laboratoria badań środowiska pracy.");

// The look-ahead of the equipment check the user accepted at start: the calibration schedule
// opened then lists the working equipment due on or before it.
inline QDate HoryzontHarmonogramu;

// Today's date as the start-of-work checks see it; tests fix it.
QDate DzisiejszaData();
void UstawDzisiejszaDateDlaTestow(const QDate& data);
