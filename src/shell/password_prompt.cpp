/*
 * Asks for a password in a modal window and hands back the typed text without judging it.
 * PobierzHaslo() builds the window, runs it and reads the result before the window is destroyed;
 * that result is filled only by the "O.K." button, so it is empty after any other ending. The
 * masking is a function of its own because the options window uses it for its password fields too.
 */
#include "shell/password_prompt.h"

#include "kit/forms/opener.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every typed character shows as "*".
class AsteriskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '*';
        // Some platforms show the last typed character for a moment; a delay of 0 masks it at
        // once.
        if (hint == QStyle::SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

void ShowAsterisks(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    auto* asterisks = new AsteriskStyle;
    // setStyle() does not take ownership, so the edit becomes the parent and deletes the style
    // with itself.
    asterisks->setParent(edit);
    edit->setStyle(asterisks);
}

PasswordPrompt::PasswordPrompt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TPaswortF"));
    setWindowTitle(QStringLiteral("Hasło."));

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* picture = new QLabel(panel);
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-password"),
                                        style()->standardIcon(QStyle::SP_MessageBoxQuestion))
                           .pixmap(32, 32));
    auto* label = new QLabel(QStringLiteral("Wprowadź hasło:"), panel);
    edit_ = new QLineEdit(panel);
    edit_->setMaxLength(6);
    ShowAsterisks(edit_);
    ok_ = new QPushButton(QStringLiteral("O.K."), panel);
    QFont bold = ok_->font();
    bold.setBold(true);
    ok_->setFont(bold);
    // Enter in the edit then works like a click on the button.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] {
        result_ = edit_->text();
        accept();
    });

    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(picture, 0, Qt::AlignHCenter);
    inner->addWidget(label);
    inner->addWidget(edit_);
    inner->addWidget(ok_, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    setFixedSize(sizeHint());
}

// QDialog would treat Escape as reject(); other keys, Enter among them, keep their usual handling.
void PasswordPrompt::keyPressEvent(QKeyEvent* event)
{
    // There is no cancel button: Escape does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString PobierzHaslo()
{
    PasswordPrompt window(QApplication::activeWindow());  // held locally, unlike the other windows
    kit::forms::runModal(window);
    return window.Wynik();
}
