#include "orders/order_window.h"

#include "core/calendar_window.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::NavigatorButton;

namespace {

bool oczekuje(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

}  // namespace

OrderEditor::OrderEditor(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(QStringLiteral("Zlecenie"));
    auto& dm = *DataModule4;
    auto* nawigator = SaveNavigator(dm.DSZlecenie, this);
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator);
    gora->addStretch();
    gora->addWidget(zamknij_);

    auto edit = [&](const char* nazwa) {
        auto* e = new kit::forms::DbEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setDataSource(&dm.DSZlecenie);
        e->setDataField(QString::fromLatin1(nazwa));
        return e;
    };
    auto data = [&](const char* nazwa) {
        auto* d = new kit::forms::DbDateField(this);
        d->setObjectName(QString::fromLatin1(nazwa));
        d->setDataSource(&dm.DSZlecenie);
        d->setDataField(QString::fromLatin1(nazwa));
        return d;
    };
    auto* siatka = new QGridLayout;
    int w = 0;
    auto wiersz = [&](const QString& etykieta, QWidget* pole, bool wymagane, QWidget* przycisk = nullptr) {
        auto* napis = new QLabel(etykieta, this);
        kit::forms::labelFor(napis, pole);
        siatka->addWidget(napis, w, 0);
        siatka->addWidget(pole, w, 1);
        if (przycisk)
            siatka->addWidget(przycisk, w, 2);
        if (wymagane)
            siatka->addWidget(RequiredPlaceholder(this), w, 3);
        ++w;
    };
    wybierzSposob_ = new QToolButton(this);
    wybierzSposob_->setText(QStringLiteral("..."));
    connect(wybierzSposob_, &QToolButton::clicked, this, &OrderEditor::PickNotificationMethod);
    wiersz(QStringLiteral("Sposób zgłoszenia zlecenia"), edit("SposobZgloszenia"), true, wybierzSposob_);
    wiersz(QStringLiteral("Zgłaszający zlecenie"), edit("ZglaszajacyNazwisko"), false);
    wiersz(QStringLiteral("Zgłaszający telefon"), edit("ZglaszajocyTelefon"), false);
    wiersz(QStringLiteral("Data zgłoszenia zlecenia"), data("DataPrzyjecia"), true);
    wiersz(QStringLiteral("Numer zlecenia"), edit("NumerEwidencyjnyZlecania"), true);

    auto* ramka = new QGroupBox(this);
    auto* r = new QGridLayout(ramka);
    const std::pair<const char*, QWidget*> ramki[] = {
        {"Planowany termin realizacji", data("TerminRealizacji")},
        {"Numer sprawozdania z badań", edit("NumerSprawozdania")},
        {"Data sprawozdania z badań", data("DataSprawozdanie")},
    };
    for (int i = 0; i < 3; ++i) {
        auto* napis = new QLabel(QString::fromUtf8(ramki[i].first), ramka);
        kit::forms::labelFor(napis, ramki[i].second);
        r->addWidget(napis, i, 0);
        r->addWidget(ramki[i].second, i, 1);
    }

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addLayout(siatka);
    v->addWidget(ramka);
    v->addWidget(new QLabel(QStringLiteral("Uwagi"), this));
    v->addWidget(edit("Uwagi"));
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

OrderEditor::~OrderEditor()
{
    if (Form20 == this)
        Form20 = nullptr;
}

kit::forms::DbEdit* OrderEditor::Pole(const QString& nazwa) const
{
    return findChild<kit::forms::DbEdit*>(nazwa);
}

kit::forms::DbDateField* OrderEditor::DateField(const QString& nazwa) const
{
    return findChild<kit::forms::DbDateField*>(nazwa);
}

kit::db::Dataset* OrderEditor::GuardedDataset()
{
    return &DataModule4->TZlecenie;
}

void OrderEditor::PickNotificationMethod()
{
    auto& dm = *DataModule4;
    kit::forms::openModal(Form21);
    if (Wybrano == 1) {
        if (!oczekuje(dm.TZlecenie))
            dm.TZlecenie.edit();
        const QString sposob = dm.TSpZgloszenia.isOpen() && !dm.TSpZgloszenia.isEmpty()
                                   ? dm.TSpZgloszenia.fieldByName(QStringLiteral("SposobZgloszenia")).asString()
                                   : QString();
        // The field keeps its first 16 characters.
        dm.TZlecenie.setValue(QStringLiteral("SposobZgloszenia"), sposob.isEmpty() ? QVariant() : QVariant(sposob));
    }
    dm.TSpZgloszenia.close();
}

void OpenOrder()
{
    kit::forms::openModal(Form20);
}

SubmissionMethodsWindow::SubmissionMethodsWindow(QWidget* parent) : EditWindow(parent)
{
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(QStringLiteral("Sposób zgłoszenia zlecenia"));
    auto& dm = *DataModule4;
    dm.TSpZgloszenia.open();
    Wybrano = 0;

    dodaj_ = new QToolButton(this);
    dodaj_->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    dodaj_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    auto* nawigator = new kit::forms::DbNavigator(this);
    nawigator->setDataSource(&dm.DSSpZgloszenia);
    nawigator->setVisibleButtons({NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                  NavigatorButton::Last, NavigatorButton::Insert, NavigatorButton::Delete,
                                  NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel});
    anuluj_ = new QPushButton(QStringLiteral("Anuluj"), this);
    anuluj_->setToolTip(QStringLiteral("Zamknij formularz."));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz i przepisz  wybrany rekord."));
    siatka_ = new kit::forms::DbGrid(this);
    siatka_->setDataSource(&dm.DSSpZgloszenia);
    siatka_->setReadOnly(false);
    siatka_->setColumns({kit::forms::GridColumn(QStringLiteral("SposobZgloszenia"),
                                                QStringLiteral("Sposób zgłoszenia zlecenia"), 280)});

    connect(dodaj_, &QToolButton::clicked, this, [this, &dm] {
        if (oczekuje(dm.TSpZgloszenia))
            PokazKomunikat(QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord."), 1,
                           QStringLiteral("O.K."));
        else
            dm.TSpZgloszenia.append();
        siatka_->focusFirstEditableCell();
    });
    connect(zamknij_, &QPushButton::clicked, this, &EditWindow::Zamknij);
    connect(anuluj_, &QPushButton::clicked, this, [this] {
        Wybrano = 0;
        close();
    });

    auto* gora = new QHBoxLayout;
    gora->addWidget(dodaj_);
    gora->addWidget(nawigator);
    gora->addStretch();
    gora->addWidget(anuluj_);
    gora->addWidget(zamknij_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(siatka_);
    setFixedSize(QSize(420, 300));
}

SubmissionMethodsWindow::~SubmissionMethodsWindow()
{
    if (Form21 == this)
        Form21 = nullptr;
}

kit::db::Dataset* SubmissionMethodsWindow::GuardedDataset()
{
    return &DataModule4->TSpZgloszenia;
}
