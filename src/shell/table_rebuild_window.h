// `TForm121` — repair window "Naprawa bazy danych." and `TForm123` — packing window "Pakowanie tabel
// bazy danych.": every table of the database rebuilt with its indexes and its free space reclaimed,
// in the exclusive frame; the two differ only in their texts.
#pragma once

#include "shell/maintenance_frame.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

class TableRebuildWindow : public QDialog {
    Q_OBJECT
public:
    enum class Rodzaj { Naprawa, Pakowanie };
    explicit TableRebuildWindow(Rodzaj kind, QWidget* parent = nullptr);

    // "Napraw" / "Pakuj": true when every table was rebuilt.
    bool Rebuild();

    const DatabaseView& View() const { return view_; }
    QPushButton* RebuildButton() const { return rebuild_; }
    QProgressBar* ProgressSink() const { return progress_; }

private:
    Rodzaj kind_;
    DatabaseView view_;
    QPushButton* rebuild_;
    QProgressBar* progress_;
};

inline TableRebuildWindow* Form121 = nullptr;
inline TableRebuildWindow* Form123 = nullptr;
