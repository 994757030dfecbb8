// `TForm2` — the exit box "Zakończ pracę z programem" (ExitBox): asks whether to end the program.
#pragma once

#include <QDialog>

class QPushButton;

class ExitBox : public QDialog {
    Q_OBJECT
public:
    explicit ExitBox(QWidget* parent = nullptr);
    ~ExitBox() override;
    QPushButton* Tak() const { return yes_; }
    QPushButton* Nie() const { return no_; }

private:
    QPushButton* yes_;
    QPushButton* no_;
};

inline ExitBox* Form2 = nullptr;

// Opens the box by the opener's rule; true when "&Tak !" was pressed (the caller then closes
// the main window). Closing the box otherwise is the same as "&Nie !".
bool AskToFinish();
