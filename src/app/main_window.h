// The main window of the program: navigation, the client, order and scope grids, status bar.
#pragma once

#include <QMainWindow>
#include <exception>

class QProgressBar;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The progress bar of the print path and of long work, on the status bar.
    void PokazPasekPostepu();
    void ZwolnijPasekPostepu();
    QProgressBar* PasekPostepu = nullptr;

    // Every error that no window handles ends here; the program goes on.
    void Wyjotki(const std::exception& e);

protected:
    void closeEvent(QCloseEvent* event) override;
};

inline TForm1* Form1 = nullptr;

inline const QString TytulGlownegoOkna =
    QStringLiteral("Veskarin - Program wspomagający laboratoria badań środowiska pracy.");
