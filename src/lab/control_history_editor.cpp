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

kit::db::Dataset& ZapytanieHistorii(RodzajKontroli rodzaj)
{
    auto& dm = *DataModule4;
    switch (rodzaj) {
    case RodzajKontroli::Wzorcowanie:
        return dm.QWzorcowania;
    case RodzajKontroli::SprawdzenieOkresowe:
        return dm.QSprawdzeniaO;
    case RodzajKontroli::Konserwacja:
        break;
    }
    return dm.QKonserwacje;
}

kit::db::DataSource& ZrodloHistorii(RodzajKontroli rodzaj)
{
    auto& dm = *DataModule4;
    switch (rodzaj) {
    case RodzajKontroli::Wzorcowanie:
        return dm.DSQWzorcowania;
    case RodzajKontroli::SprawdzenieOkresowe:
        return dm.DSQSprawdzenaO;
    case RodzajKontroli::Konserwacja:
        break;
    }
    return dm.DSQKonserwacja;
}

namespace {

struct TOpisEdytora {
    const char* nazwa;
    QString tytul;
    QString data;
    QString nastepna;
};

TOpisEdytora opis(RodzajKontroli rodzaj)
{
    switch (rodzaj) {
    case RodzajKontroli::Wzorcowanie:
        return {"TForm23", QStringLiteral("Wzorcowania"), QStringLiteral("Data wzorcowania"), QStringLiteral("następne")};
    case RodzajKontroli::SprawdzenieOkresowe:
        return {"TForm24", QStringLiteral("Sprawdzenia okresowe"), QStringLiteral("Data sprawdzenia okresowego"),
                QStringLiteral("Data następnego sprawdzenia")};
    case RodzajKontroli::Konserwacja:
        break;
    }
    return {"TForm25", QStringLiteral("Konserwacje"), QStringLiteral("Data konserwacji"),
            QStringLiteral("Data następnej konserwacji")};
}

}  // namespace

ControlHistoryEditor::ControlHistoryEditor(RodzajKontroli rodzaj, QWidget* parent) : EditWindow(parent), rodzaj_(rodzaj)
{
    const TOpisEdytora o = opis(rodzaj);
    const TRodzajKontroli& k = OpisKontroli(rodzaj);
    setObjectName(QString::fromLatin1(o.nazwa));
    setWindowTitle(o.tytul);
    kit::db::DataSource& zrodlo = ZrodloHistorii(rodzaj);

    nawigator_ = NawigatorZapisu(zrodlo, this);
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
            siatka->addWidget(ZnacznikWymaganego(this), w, 2);
        ++w;
    };
    if (rodzaj == RodzajKontroli::Wzorcowanie) {
        jednostka_ = edit(QStringLiteral("JednostkaWz"));
        wiersz(new QLabel(QStringLiteral("Laboratorium wzorcujące"), this), jednostka_, false);
        swiadectwo_ = edit(QStringLiteral("NrSwiadectwa"));
        wiersz(new QLabel(QStringLiteral("Nr świadectwa "), this), swiadectwo_, true);
    }
    data_ = new kit::forms::DbDateField(this);
    data_->setObjectName(k.PoleDaty);
    data_->setDataSource(&zrodlo);
    data_->setDataField(k.PoleDaty);
    wiersz(new QLabel(o.data, this), data_, true);
    stan_ = new kit::forms::DbRadioGroup(QStringLiteral("Stan:"), this);
    stan_->setObjectName(QStringLiteral("Sprawny"));
    stan_->setItems({QStringLiteral("Sprawny"), QStringLiteral("Nie sprawny")});
    stan_->setColumns(2);
    stan_->setDataSource(&zrodlo);
    stan_->setDataField(QStringLiteral("Sprawny"));
    wiersz(new QLabel(this), stan_, true);
    if (rodzaj == RodzajKontroli::Wzorcowanie) {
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
    nastepna_ = edit(k.PoleNastepnej);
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

kit::db::Dataset* ControlHistoryEditor::ZbiorStrzezony()
{
    return &ZapytanieHistorii(rodzaj_);
}

void OtworzEdytorHistorii(RodzajKontroli rodzaj)
{
    switch (rodzaj) {
    case RodzajKontroli::Wzorcowanie:
        kit::forms::openModal(Form23, rodzaj);
        break;
    case RodzajKontroli::SprawdzenieOkresowe:
        kit::forms::openModal(Form24, rodzaj);
        break;
    case RodzajKontroli::Konserwacja:
        kit::forms::openModal(Form25, rodzaj);
        break;
    }
}
