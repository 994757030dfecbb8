#include "lab/equipment_register_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/os/documents.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

EquipmentRegisterWindow::EquipmentRegisterWindow(const EquipmentFilterPanel::Opis& panel,
                                                 const QString& podpowiedzDruku, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      Query1(DataModule4->Database1),
      DSQuery1(&Query1)
{
    Query1.setName(QStringLiteral("Query1"));
    Query1.setReadOnly(true);
    ustawFiltr_ = new QPushButton(QStringLiteral("Ustaw filtr"), this);
    drukuj_ = new QPushButton(QStringLiteral("Drukuj"), this);
    drukuj_->setToolTip(podpowiedzDruku);
    pomoc_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), this);
    pomoc_->setToolTip(QStringLiteral("Pomoc"));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz."));
    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("Przygotuj wydruk"), this, [this] {
        try {
            Przygotuj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    menu_->addAction(QStringLiteral("Eksportuj do pliku"), this, [this] {
        try {
            Eksportuj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    panel_ = new EquipmentFilterPanel(panel, this);
    panel_->hide();
    siatka_ = new kit::forms::DbGrid(this);
    siatka_->setDataSource(&DSQuery1);
    siatka_->setReadOnly(true);
    siatka_->setStripeColour(KolorWierszaSiatki);

    connect(ustawFiltr_, &QPushButton::clicked, this, [this] { panel_->setVisible(!panel_->isVisible()); });
    connect(drukuj_, &QPushButton::clicked, this,
            [this] { menu_->popup(drukuj_->mapToGlobal(QPoint(0, drukuj_->height()))); });
    connect(pomoc_, &QPushButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Rejestry.pdf"))); });
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::close);
    connect(panel_, &EquipmentFilterPanel::wykonano, this, &EquipmentRegisterWindow::Wykonaj);

    auto* gora = new QHBoxLayout;
    gora->addWidget(ustawFiltr_);
    gora->addWidget(drukuj_);
    gora->addWidget(pomoc_);
    gora->addStretch();
    gora->addWidget(zamknij_);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addWidget(panel_);
    uklad->addWidget(siatka_, 1);
    resize(980, 560);
}

EquipmentRegisterWindow::~EquipmentRegisterWindow()
{
    Query1.close();
}

void EquipmentRegisterWindow::Wykonaj()
{
    SqlQuery zapytanie;
    try {
        zapytanie = BuildQuery();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        return;
    }
    panel_->hide();
    try {
        RunQuery(zapytanie);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void EquipmentRegisterWindow::RunQuery(const SqlQuery& zapytanie)
{
    Query1.disableControls();
    struct Resume {
        kit::db::Query& q;
        ~Resume() { q.enableControls(); }
    } wznow{Query1};
    SetQuery(Query1, zapytanie);
    SetTexts();
}
