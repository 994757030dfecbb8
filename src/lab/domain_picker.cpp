/*
 * Asks for the research domain of the current method record and binds the choice directly to that
 * record's field. The radio group works through the data source of Form5, whose change signal in
 * turn enables the "Dalej" button. Accepting is the only way out, so Form5 must exist before the
 * dialog is built and stay alive while it is open.
 */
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

    auto* header = new QLabel(QStringLiteral("Wybierz dziedzinę badań !"), panel);
    QFont f = header->font();
    f.setBold(true);
    header->setFont(f);
    choice_ = new kit::forms::DbRadioGroup(QStringLiteral("Dziedzina badań:"), panel);
    choice_->setObjectName(QStringLiteral("Dziedzina"));
    choice_->setToolTip(QStringLiteral("Wybierz dziedzinę (pole wymagane)"));
    // Both lists are filled in one pass, so the same index gives a domain's name and its code. The
    // names are the items shown, and the codes are the values that go with them.
    QStringList names, codes;
    for (const DomainEntry& d : AllDomains()) {
        names << d.Nazwa;
        codes << d.Code;
    }
    choice_->setColumns(2);
    choice_->setItems(names);
    choice_->setValues(codes);
    choice_->setDataSource(&Form5->DSMetody);
    choice_->setDataField(QStringLiteral("Dziedzina"));
    next_ = new QPushButton(QStringLiteral("Dalej >>"), panel);
    // Stays disabled until the signal reports a record whose domain is not NULL. The dialog is the
    // connection's context object, so the connection ends with it and the lambda cannot run on a
    // destroyed window.
    next_->setEnabled(false);
    // After each choice the record says whether a domain is set.
    connect(&Form5->DSMetody, &kit::db::DataSource::currentChanged, this,
            [this] { next_->setEnabled(!Form5->TMetody.fieldByName(QStringLiteral("Dziedzina")).isNull()); });
    connect(next_, &QPushButton::clicked, this, &QDialog::accept);

    auto* v = new QVBoxLayout(panel);
    v->addWidget(header);
    v->addWidget(choice_);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(next_);
    v->addLayout(bottomRow);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
}

DomainPicker::~DomainPicker()
{
    if (Form91 == this)
        Form91 = nullptr;
}

// Deliberately empty: Escape and a close request both reach QDialog through reject(), so neither
// dismisses the dialog. Calling the base version here would let the user leave without a domain.
void DomainPicker::reject()
{
}
