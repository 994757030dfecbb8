#include "lab/control_history_editor.h"

#include "core/data_module.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

kit::db::Dataset& HistoryQuery(ControlKind rodzaj)
{
    auto& dm = *DataModule4;
    switch (rodzaj) {
    case ControlKind::Wzorcowanie:
        return dm.QWzorcowania;
    case ControlKind::PeriodicCheck:
        return dm.QSprawdzeniaO;
    case ControlKind::Konserwacja:
        break;
    }
    return dm.QKonserwacje;
}

kit::db::DataSource& HistorySource(ControlKind rodzaj)
{
    auto& dm = *DataModule4;
    switch (rodzaj) {
    case ControlKind::Wzorcowanie:
        return dm.DSQWzorcowania;
    case ControlKind::PeriodicCheck:
        return dm.DSQSprawdzenaO;
    case ControlKind::Konserwacja:
        break;
    }
    return dm.DSQKonserwacja;
}

namespace {

struct EditorDescriptor {
    const char* nazwa;
    QString tytul;
    QString data;
    QString nastepna;
};

EditorDescriptor opis(ControlKind rodzaj)
{
    switch (rodzaj) {
    case ControlKind::Wzorcowanie:
        return {"TForm23", QStringLiteral("Wzorcowania"), QStringLiteral("Data wzorcowania"), QStringLiteral("następne")};
    case ControlKind::PeriodicCheck:
        return {"TForm24", QStringLiteral("Sprawdzenia okresowe"), QStringLiteral("Data sprawdzenia okresowego"),
                QStringLiteral("Data następnego sprawdzenia")};
    case ControlKind::Konserwacja:
        break;
    }
    return {"TForm25", QStringLiteral("Konserwacje"), QStringLiteral("Data konserwacji"),
            QStringLiteral("Data następnej konserwacji")};
}

}  // namespace

ControlHistoryEditor::ControlHistoryEditor(ControlKind rodzaj, QWidget* parent) : EditWindow(parent), rodzaj_(rodzaj)
{
    const EditorDescriptor o = opis(rodzaj);
    const ControlKindEntry& k = ControlDescription(rodzaj);
    setObjectName(QString::fromLatin1(o.nazwa));
    setWindowTitle(o.tytul);
    kit::db::DataSource& zrodlo = HistorySource(rodzaj);

    nawigator_ = SaveNavigator(zrodlo, this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    gora->addStretch();
    gora->addWidget(zamknij_);

    auto edit = [&](const QString& pole) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(pole);
        e->setDataSource(&zrodlo);
        e->setDataField(pole);
        return e;
    };
    auto* siatka = new QGridLayout;
    int w = 0;
    auto wiersz = [&](QLabel* etykieta, QWidget* pole, bool wymagane) {
        // A field's messages name the caption beside it.
        if (!etykieta->text().isEmpty())
            kit::forms::labelFor(etykieta, pole);
        siatka->addWidget(etykieta, w, 0);
        siatka->addWidget(pole, w, 1);
        if (wymagane)
            siatka->addWidget(RequiredPlaceholder(this), w, 2);
        ++w;
    };
    if (rodzaj == ControlKind::Wzorcowanie) {
        jednostka_ = edit(QStringLiteral("JednostkaWz"));
        wiersz(new QLabel(QStringLiteral("Laboratorium wzorcujące"), this), jednostka_, false);
        swiadectwo_ = edit(QStringLiteral("NrSwiadectwa"));
        wiersz(new QLabel(QStringLiteral("Nr świadectwa "), this), swiadectwo_, true);
    }
    data_ = new kit::forms::DbDateField(this);
    data_->setObjectName(k.DateField);
    data_->setDataSource(&zrodlo);
    data_->setDataField(k.DateField);
    wiersz(new QLabel(o.data, this), data_, true);
    stan_ = new kit::forms::DbRadioGroup(QStringLiteral("Stan:"), this);
    stan_->setObjectName(QStringLiteral("Sprawny"));
    stan_->setItems({QStringLiteral("Sprawny"), QStringLiteral("Nie sprawny")});
    stan_->setColumns(2);
    stan_->setDataSource(&zrodlo);
    stan_->setDataField(QStringLiteral("Sprawny"));
    wiersz(new QLabel(this), stan_, true);
    if (rodzaj == ControlKind::Wzorcowanie) {
        // The value of the standard means something for a reference standard only.
        sygnal_ = edit(QStringLiteral("Sygnal"));
        etykietaSygnalu_ = new QLabel(QStringLiteral("Wartość wzorca"), this);
        wiersz(etykietaSygnalu_, sygnal_, false);
        const QVariant wzorzec = DataModule4->TWyposazenie.isOpen() && !DataModule4->TWyposazenie.isEmpty()
                                     ? DataModule4->TWyposazenie.value(QStringLiteral("Wzorzec"))
                                     : QVariant();
        const bool pokaz = !wzorzec.isNull() && wzorzec.toBool();
        sygnal_->setVisible(pokaz);
        etykietaSygnalu_->setVisible(pokaz);
    }
    nastepna_ = edit(k.NextField);
    nastepna_->setEnabled(false);
    wiersz(new QLabel(o.nastepna, this), nastepna_, false);

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(siatka);
    v->addStretch();
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

ControlHistoryEditor::~ControlHistoryEditor()
{
    for (ControlHistoryEditor** f : {&Form23, &Form24, &Form25})
        if (*f == this)
            *f = nullptr;
}

kit::db::Dataset* ControlHistoryEditor::GuardedDataset()
{
    return &HistoryQuery(rodzaj_);
}

void OpenHistoryEditor(ControlKind rodzaj)
{
    switch (rodzaj) {
    case ControlKind::Wzorcowanie:
        kit::forms::openModal(Form23, rodzaj);
        break;
    case ControlKind::PeriodicCheck:
        kit::forms::openModal(Form24, rodzaj);
        break;
    case ControlKind::Konserwacja:
        kit::forms::openModal(Form25, rodzaj);
        break;
    }
}
