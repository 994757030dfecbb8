// `TForm138` — "Pomoc do metod badawczych.": the PDF documents of the program's POMOC folder,
// the chosen one opened with its associated program.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class MethodsHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit MethodsHelpWindow(QWidget* parent = nullptr);
    ~MethodsHelpWindow() override;
    QListWidget* Lista() const { return list_; }
    QPushButton* Open() const { return open_; }
    QPushButton* Zamknij() const { return close_; }
    void OpenSelectedFile();

private:
    QListWidget* list_;
    QPushButton* open_;
    QPushButton* close_;
};

inline MethodsHelpWindow* Form138 = nullptr;

// " Do metod" of POMOC.
void OpenMethodsHelp();
