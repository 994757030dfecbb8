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

    QLineEdit* Lokalizacja() const { return lokalizacja_; }
    QListWidget* FileList() const { return pliki_; }
    QToolButton* PickDirectory() const { return wybierz_; }
    QPushButton* RestoreButton() const { return przywroc_; }
    QPushButton* UndoButton() const { return cofnij_; }
    QProgressBar* ProgressSink() const { return postep_; }

private:
    void pokazKatalog(const QString& folder);
    void ustawCofanie();

    QLineEdit* lokalizacja_;
    QListWidget* pliki_;
    QToolButton* wybierz_;
    QPushButton* przywroc_;
    QPushButton* cofnij_;
    QProgressBar* postep_;
    QString katalogListy_;
};

inline RestoreWindow* Form119 = nullptr;
