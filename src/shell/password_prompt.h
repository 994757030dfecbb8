// `TPaswortF` — the start password prompt "Hasło." (PasswordPrompt): collects up to six characters; knows nothing of the
// stored password.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPrompt(QWidget* parent = nullptr);
    QLineEdit* Haslo() const { return edit_; }
    QPushButton* OK() const { return ok_; }
    const QString& Wynik() const { return result_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* edit_;
    QPushButton* ok_;
    QString result_;
};

// The text accepted with "O.K.", exactly as typed; empty when the window was closed otherwise.
QString PobierzHaslo();

// A password edit: every character shown as "*", at once.
void ShowAsterisks(QLineEdit* edit);
