// The exit box "Zakończ pracę z programem": asks whether to end the program.
#pragma once

#include <QDialog>

class QPushButton;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;
    QPushButton* Tak() const { return tak_; }
    QPushButton* Nie() const { return nie_; }

private:
    QPushButton* tak_;
    QPushButton* nie_;
};

inline TForm2* Form2 = nullptr;

// Opens the box by the opener's rule; true when "&Tak !" was pressed (the caller then closes
// the main window). Closing the box otherwise is the same as "&Nie !".
bool ZapytajOZakonczenie();
