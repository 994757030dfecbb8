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

    const DatabaseView& View() const { return view_; }
    QLineEdit* CopyTo() const { return target_; }
    QToolButton* PickDirectory() const { return browse_; }
    QPushButton* CopyButton() const { return copy_; }
    QProgressBar* ProgressSink() const { return progress_; }

private:
    DatabaseView view_;
    QLineEdit* target_;
    QToolButton* browse_;
    QPushButton* copy_;
    QProgressBar* progress_;
};

inline BackupWindow* Form3 = nullptr;
