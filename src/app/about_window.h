// The about window "O programie.": the program's name, version, build date and publisher.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

extern const QString WersjaProgramu;  // "v " and the version of the build

class TForm182 : public QDialog {
    Q_OBJECT
public:
    explicit TForm182(QWidget* parent = nullptr);
    ~TForm182() override;
    QLabel* Wersja() const { return wersja_; }
    QLabel* DataKompilacji() const { return data_; }
    QPushButton* Zamknij() const { return zamknij_; }

private:
    QLabel* wersja_;
    QLabel* data_;
    QPushButton* zamknij_;
};

inline TForm182* Form182 = nullptr;

void PokazOProgramie();
