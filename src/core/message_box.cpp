#include "core/message_box.h"

#include "core/glob.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The grids and navigators of the kit ask before deleting a row in this box, as every question
// of the program is asked.
[[maybe_unused]] const bool g_deleteQuestionInstalled = [] {
    kit::forms::setDeleteRecordQuestion(
        [](const QString& text) { return PokazKomunikat(text, 2, QStringLiteral("Tak")) == 1; });
    return true;
}();
}  // namespace

MessageWindow::MessageWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Komunikat"));
    setObjectName(QStringLiteral("TKomunikat"));
    setFixedSize(397, 105);

    icon_ = new QLabel(this);
    icon_->setFixedSize(32, 32);
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    text_ = new QLabel(this);
    text_->setFixedSize(333, 64);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);

    // The style's push buttons, reached with Tab and pressed with Space or Enter once focused;
    // none is the default, and the box opens with the focus on itself, so that an Enter or Escape
    // meant for the window below presses nothing.
    setFocusPolicy(Qt::StrongFocus);
    auto makeButton = [this](const QString& caption, quint8 result) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumSize(77, 22);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, result] { choose(result); });
        return b;
    };
    cancel_ = makeButton(QStringLiteral("Anuluj"), 3);
    first_ = makeButton(QString(), 1);
    no_ = makeButton(QStringLiteral("Nie"), 2);

    auto* top = new QHBoxLayout;
    top->addWidget(icon_, 0, Qt::AlignTop);
    top->addWidget(text_);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(first_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

MessageWindow::~MessageWindow()
{
    if (Komunikat == this)
        Komunikat = nullptr;
}

void MessageWindow::Przygotuj(const QString& str, quint8 mode, const QString& first)
{
    text_->setText(str);
    // The box keeps its width and grows downwards as far as a long text needs, so that no line
    // of it is cut off.
    const int height = std::max(64, text_->heightForWidth(text_->width()));
    text_->setFixedHeight(height);
    setFixedSize(397, 105 + height - 64);
    first_->setText(first);
    cancel_->setVisible(mode != 1 && mode != 2);
    no_->setVisible(mode != 1);
}

void MessageWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void MessageWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape presses nothing; Enter only the button that has the focus.
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isVisible())
            b->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void MessageWindow::choose(quint8 result)
{
    WynikKomunikatu = result;
    done(result);
}

quint8 PokazKomunikat(const QString& str, quint8 mode, const QString& first)
{
    QStringList visible;
    if (mode != 1 && mode != 2)
        visible << QStringLiteral("Anuluj");
    visible << first;
    if (mode != 1)
        visible << QStringLiteral("Nie");
    const kit::forms::Prompt prompt{kit::forms::PromptKind::Custom, QStringLiteral("Komunikat"), str, visible, 0};
    WynikKomunikatu = 4;
    const int result = kit::forms::Dialogs::custom(prompt, [&] {
        if (!Komunikat)
            Komunikat = new MessageWindow(QApplication::activeWindow());
        WynikKomunikatu = 4;
        Komunikat->Przygotuj(str, mode, first);
        kit::forms::runModal(*Komunikat);
        const int r = WynikKomunikatu;
        delete Komunikat;
        return r;
    });
    WynikKomunikatu = static_cast<quint8>(result);
    return WynikKomunikatu;
}
