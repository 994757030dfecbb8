/*
 * Shows six check boxes bound to fields of the settings row and saves that row on request. The
 * constructor opens the shared TUstawienia table, so DataModule4 must exist before the window is
 * built; an accepted close or the destructor closes the table again. A tick changes the row only
 * through its bound field. Apply posts the pending row, while a close first passes through
 * EditWindow, which learns from GuardedDataset which table to watch.
 */
#include "report/card_settings_window.h"

#include "core/data_module.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/opener.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

CardSettingsWindow::CardSettingsWindow(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm116"));
    setWindowTitle(QStringLiteral("Ustawienia - Karta wyników badań i pomiarów"));
    DataModule& dm = *DataModule4;
    dm.TUstawienia.open();
    dm.TUstawienia.first();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Zaznaczone opisy zostaną dołączone do wydruku"), this));
    layout->addWidget(new QLabel(QStringLiteral("karty wyników badań i pomiarów czynników szkodliwych:"), this));
    const std::pair<const char*, const char*> switches[] = {
        {"KartaProcesy", "Opis procesów pracy;"},
        {"KartaNarzedzia", "Opis obsługiwanych narzędzi;"},
        {"KartaOsobiste", "Opis stosowanych ochron osobistych;"},
        {"KartaZbiorowe", "Opis zastosowanych ochron zbiorowych;"},
        {"KartaSystem", "Obowiązujący system pracy;"},
        {"KartaLiczebnosc", "Liczebność skład narażonej grupy."},
    };
    // The field name doubles as the object name, and Field() finds a box by it; renaming one
    // without the other breaks that lookup.
    for (const auto& [field, caption] : switches) {
        auto* box = new kit::forms::DbCheckBox(this);
        box->setObjectName(QLatin1String(field));
        box->setText(QString::fromUtf8(caption));
        box->setDataSource(&dm.DSUstawienia);
        box->setDataField(QLatin1String(field));
        layout->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    closeButton_ = new QPushButton(QStringLiteral("Zamknij"), this);
    closeButton_->setObjectName(QStringLiteral("BitBtn1"));
    closeButton_->setToolTip(QStringLiteral("Zamknij formularz."));
    applyButton_ = new QPushButton(QStringLiteral("Zastosuj"), this);
    applyButton_->setObjectName(QStringLiteral("BitBtn2"));
    applyButton_->setToolTip(QStringLiteral("Zatwierdź zmiany."));
    for (QPushButton* b : {closeButton_, applyButton_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(applyButton_, &QPushButton::clicked, this, &CardSettingsWindow::Apply);
    // The hint gives the height and 440 is the least width: a hint of 300 by 250 becomes 440 by
    // 250.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

CardSettingsWindow::~CardSettingsWindow()
{
    // The data module may already be gone when the window is destroyed at shutdown.
    if (DataModule4)
        DataModule4->TUstawienia.close();
    // Another instance may have taken the global pointer, so it is cleared only if it still points
    // here.
    if (Form116 == this)
        Form116 = nullptr;
}

kit::forms::DbCheckBox* CardSettingsWindow::Field(const QString& field) const
{
    return findChild<kit::forms::DbCheckBox*>(field);
}

kit::db::Dataset* CardSettingsWindow::GuardedDataset()
{
    return &DataModule4->TUstawienia;
}

void CardSettingsWindow::Apply()
{
    kit::db::Dataset& u = DataModule4->TUstawienia;
    if (!IsPending(u))
        return;
    // The exception must not leave the slot, because Qt does not support exceptions passing
    // through signal delivery.
    try {
        u.post();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void CardSettingsWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first: if it ignores the event, the window stays and its boxes still
    // need the open table.
    EditWindow::closeEvent(event);
    // Closing the table drops an edit left unanswered: the cards read only what was saved.
    if (event->isAccepted())
        DataModule4->TUstawienia.close();
}

void openCardSettings()
{
    kit::forms::openModal(Form116, QApplication::activeWindow());
}

}  // namespace report
