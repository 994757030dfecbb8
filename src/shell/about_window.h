// `TForm182` — the about window "O programie." (AboutWindow): the program's name, version, build date and publisher.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

extern const QString WersjaProgramu;  // "v " and the version of the build

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;
    QLabel* Version() const { return version_; }
    QLabel* BuildDate() const { return data_; }
    QPushButton* Zamknij() const { return close_; }

private:
    QLabel* version_;
    QLabel* data_;
    QPushButton* close_;
};

inline AboutWindow* Form182 = nullptr;

void ShowAbout();
