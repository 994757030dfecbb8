// What the results export and import windows share: the framed note, the current client and order
// with the grid of the order's scope lines, the file path with its "..." button, the buttons and
// the status bar with its progress bar and status text.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
namespace kit::forms {
class DbEdit;
class DbGrid;
}

class ExchangeWindow : public QDialog {
    Q_OBJECT
public:
    struct Opis {
        QString nazwa;         // objectName
        QString tytul;         // caption
        QString notka;         // the framed text
        QString ramkaZakresu;  // "Eksportuj z:" / "Do:"
        QString ramkaPliku;    // "Eksportuj do:" / "Importuj z:"
        QString przycisk;      // "Eksportuj" / "Importuj"
        bool plikNajpierw = false;
    };

    QLineEdit* File() const { return plik_; }
    QToolButton* PickFile() const { return wybierzPlik_; }
    QPushButton* Wykonaj() const { return wykonaj_; }
    kit::forms::DbGrid* ScopesGrid() const { return zakresy_; }
    kit::forms::DbEdit* Klient() const { return klient_; }
    kit::forms::DbEdit* Zlecenie() const { return zlecenie_; }
    QProgressBar* ProgressSink() const { return postep_; }
    QLabel* Status() const { return status_; }

protected:
    ExchangeWindow(const Opis& opis, QWidget* parent);
    virtual void wybierzPlik() = 0;
    virtual void wykonaj() = 0;
    // The key of the current scope line; 0 when the order has none.
    static int biezacyZakres();

private:
    QLineEdit* plik_;
    QToolButton* wybierzPlik_;
    QPushButton* wykonaj_;
    kit::forms::DbGrid* zakresy_;
    kit::forms::DbEdit* klient_;
    kit::forms::DbEdit* zlecenie_;
    QProgressBar* postep_;
    QLabel* status_;
};

// The filter of the exchange files in the file dialogs.
inline const QString ExchangeFileFilter = QStringLiteral("Dokument (*.vsk)");
