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
    QListWidget* Lista() const { return lista_; }
    QPushButton* Open() const { return otworz_; }
    QPushButton* Zamknij() const { return zamknij_; }
    void OpenSelectedFile();

private:
    QListWidget* lista_;
    QPushButton* otworz_;
    QPushButton* zamknij_;
};

inline MethodsHelpWindow* Form138 = nullptr;

// " Do metod" of POMOC.
void OpenMethodsHelp();
