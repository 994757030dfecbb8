// `TForm119` — restore window "Przywróć bazę danych z kopii.": the database replaced by a checked
// copy, the replaced one kept so that the restore can be undone.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

class RestoreWindow : public QDialog {
    Q_OBJECT
public:
    explicit RestoreWindow(QWidget* parent = nullptr);

    // "Przywróć": true when the copy took the database's place.
    bool RestoreState();
    // "Cofnij przywrócenie": the database the last restore replaced back in place.
    bool Cofnij();

    QLineEdit* Lokalizacja() const { return location_; }
    QListWidget* FileList() const { return files_; }
    QToolButton* PickDirectory() const { return browse_; }
    QPushButton* RestoreButton() const { return restore_; }
    QPushButton* UndoButton() const { return undo_; }
    QProgressBar* ProgressSink() const { return progress_; }

private:
    void showFolder(const QString& folder);
    void updateUndo();

    QLineEdit* location_;
    QListWidget* files_;
    QToolButton* browse_;
    QPushButton* restore_;
    QPushButton* undo_;
    QProgressBar* progress_;
    QString listedFolder_;
};

inline RestoreWindow* Form119 = nullptr;
