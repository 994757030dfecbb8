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
        QString name;        // objectName
        QString title;       // caption
        QString note;        // the framed text
        QString scopeFrame;  // "Eksportuj z:" / "Do:"
        QString fileFrame;   // "Eksportuj do:" / "Importuj z:"
        QString button;      // "Eksportuj" / "Importuj"
        bool fileFirst = false;
    };

    QLineEdit* File() const { return file_; }
    QToolButton* PickFile() const { return browseFile_; }
    QPushButton* Wykonaj() const { return run_; }
    kit::forms::DbGrid* ScopesGrid() const { return scopeLines_; }
    kit::forms::DbEdit* Klient() const { return client_; }
    kit::forms::DbEdit* Zlecenie() const { return order_; }
    QProgressBar* ProgressSink() const { return progress_; }
    QLabel* Status() const { return status_; }

protected:
    ExchangeWindow(const Opis& description, QWidget* parent);
    virtual void browseFile() = 0;
    virtual void run() = 0;
    // The key of the current scope line; 0 when the order has none.
    static int currentScopeLine();

private:
    QLineEdit* file_;
    QToolButton* browseFile_;
    QPushButton* run_;
    kit::forms::DbGrid* scopeLines_;
    kit::forms::DbEdit* client_;
    kit::forms::DbEdit* order_;
    QProgressBar* progress_;
    QLabel* status_;
};

// The filter of the exchange files in the file dialogs.
inline const QString ExchangeFileFilter = QStringLiteral("Dokument (*.vsk)");
