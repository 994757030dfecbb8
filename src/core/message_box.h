// `TKomunikat` — the program's own message box "Komunikat" (MessageWindow): a text, up to three buttons, a result 1..4.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class MessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* parent = nullptr);
    ~MessageWindow() override;

    // Mode 1: the first button only; mode 2: the first and "Nie"; any other: all three.
    void Przygotuj(const QString& str, quint8 mode, const QString& first);

    QPushButton* Anuluj() const { return cancel_; }
    QPushButton* Pierwszy() const { return first_; }
    QPushButton* Nie() const { return no_; }
    QLabel* Tekst() const { return text_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(quint8 result);

    QLabel* icon_;
    QLabel* text_;
    QPushButton* cancel_;
    QPushButton* first_;
    QPushButton* no_;
};

inline MessageWindow* Komunikat = nullptr;

// Shows the box modally and returns the button pressed (1, 2, 3) or 4 when it was closed
// otherwise; the same value is left in WynikKomunikatu.
quint8 PokazKomunikat(const QString& str, quint8 mode, const QString& first);
