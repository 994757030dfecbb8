/*
 * Asks before the program ends: the two buttons become QDialog's accepted or rejected result, and
 * AskToFinish() opens the box modally and reduces that result to a bool. The box closes nothing
 * but itself; acting on the answer is left to the caller. Form2 is the shared pointer through
 * which the box is opened.
 */
#include "shell/exit_box.h"

#include "kit/forms/opener.h"
#include "kit/forms/window_size.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

ExitBox::ExitBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Zakończ pracę z programem"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* question = new QLabel(QStringLiteral("Zakończyć pracę z programem ?"), this);
    yes_ = new QPushButton(QStringLiteral("&Tak !"), this);
    no_ = new QPushButton(QStringLiteral("&Nie !"), this);
    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(question, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Wide enough for its caption to read whole in the title bar.
    setFixedSize(sizeHint().expandedTo({kit::forms::widthForCaption(*this), 0}));
}

ExitBox::~ExitBox()
{
    // Only the box that Form2 points to clears it: destroying another instance must not lose the
    // registered one, and a stale pointer would reach openModal() at the next question.
    if (Form2 == this)
        Form2 = nullptr;
}

bool AskToFinish()
{
    return kit::forms::openModal(Form2) == QDialog::Accepted;
}
