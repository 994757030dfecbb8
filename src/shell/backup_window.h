// `TForm3` — backup window "Archiwizacja (kopiowanie) bazy danych.": a verified copy of the whole
// database written into a folder the user chooses; the date of the last backup recorded after it.
#pragma once

#include "shell/maintenance_frame.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class BackupWindow : public QDialog {
    Q_OBJECT
public:
    explicit BackupWindow(QWidget* parent = nullptr);

    // "Kopiuj": true when the copy was written and checked.
    bool Kopiuj();

    const DatabaseView& View() const { return widok_; }
    QLineEdit* CopyTo() const { return cel_; }
    QToolButton* PickDirectory() const { return wybierz_; }
    QPushButton* CopyButton() const { return kopiuj_; }
    QProgressBar* ProgressSink() const { return postep_; }

private:
    DatabaseView widok_;
    QLineEdit* cel_;
    QToolButton* wybierz_;
    QPushButton* kopiuj_;
    QProgressBar* postep_;
};

inline BackupWindow* Form3 = nullptr;
