#include "lab/domain_picker.h"

#include "core/domain_list.h"
#include "core/glob.h"
#include "kit/forms/db_controls.h"
#include "lab/methods_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

DomainPicker::DomainPicker(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TForm91"));
    setWindowTitle(QStringLiteral("Dziedzina badań."));
    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, KolorPaneluWyboru);
    panel->setPalette(p);
    panel->setFrameShape(QFrame::Panel);

    auto* naglowek = new QLabel(QStringLiteral("Wybierz dziedzinę badań !"), panel);
    QFont f = naglowek->font();
    f.setBold(true);
    naglowek->setFont(f);
    wybor_ = new kit::forms::DbRadioGroup(QStringLiteral("Dziedzina badań:"), panel);
    wybor_->setObjectName(QStringLiteral("Dziedzina"));
    wybor_->setToolTip(QStringLiteral("Wybierz dziedzinę (pole wymagane)"));
    QStringList nazwy, kody;
    for (const DomainEntry& d : AllDomains()) {
        nazwy << d.Nazwa;
        kody << d.Code;
    }
    wybor_->setColumns(2);
    wybor_->setItems(nazwy);
    wybor_->setValues(kody);
    wybor_->setDataSource(&Form5->DSMetody);
    wybor_->setDataField(QStringLiteral("Dziedzina"));
    dalej_ = new QPushButton(QStringLiteral("Dalej >>"), panel);
    dalej_->setEnabled(false);
    // After each choice the record says whether a domain is set.
    connect(&Form5->DSMetody, &kit::db::DataSource::currentChanged, this, [this] {
        dalej_->setEnabled(!Form5->TMetody.fieldByName(QStringLiteral("Dziedzina")).isNull());
    });
    connect(dalej_, &QPushButton::clicked, this, &QDialog::accept);

    auto* v = new QVBoxLayout(panel);
    v->addWidget(naglowek);
    v->addWidget(wybor_);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(dalej_);
    v->addLayout(dol);
    auto* zewn = new QVBoxLayout(this);
    zewn->setContentsMargins(0, 0, 0, 0);
    zewn->addWidget(panel);
}

DomainPicker::~DomainPicker()
{
    if (Form91 == this)
        Form91 = nullptr;
}

void DomainPicker::reject()
{
}
