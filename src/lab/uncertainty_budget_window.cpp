#include "lab/uncertainty_budget_window.h"

#include "core/glob.h"
#include "core/message_box.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/text/numbers.h"
#include "lab/methods_window.h"
#include "lab/uncertainty_budget_calc.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using kit::db::Dataset;
using kit::db::DatasetState;
using kit::db::Field;
using kit::forms::NavigatorButton;

namespace {

const QString kWypelnij = QStringLiteral("Wypełnij wszystkie pola rekordu (wiersza).");

QString tabela(UncertaintyBudget b)
{
    switch (b) {
    case UncertaintyBudget::B: return QStringLiteral("NIEPEWNOSCI_B");
    case UncertaintyBudget::A: return QStringLiteral("NIEPEWNOSCI_A");
    case UncertaintyBudget::C: return QStringLiteral("NIEPEWNOSCI_C");
    }
    return {};
}

QString obiekt(UncertaintyBudget b)
{
    switch (b) {
    case UncertaintyBudget::B: return QStringLiteral("TForm11");
    case UncertaintyBudget::A: return QStringLiteral("TForm12");
    case UncertaintyBudget::C: return QStringLiteral("TForm127");
    }
    return {};
}

std::optional<double> liczba(const Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

bool edytowany(const Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

// The refusal names the row, so the user finds the component that cannot be summed.
kit::Error bladWiersza(int wiersz)
{
    return kit::Error(kWypelnij + QStringLiteral("\nWiersz: %1").arg(wiersz));
}

}  // namespace

UncertaintyBudgetWindow::UncertaintyBudgetWindow(UncertaintyBudget budzet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      UncertaintiesTable(Form5->TMetody.database(), tabela(budzet))
{
    setObjectName(obiekt(budzet));
    setWindowTitle(QStringLiteral("Składowe niepewności"));
    UncertaintiesTable.setName(QStringLiteral("TNiepewnosci"));
    UncertaintiesTable.setIndexName(QStringLiteral("NumerMetody"));
    UncertaintiesTable.setMasterSource(&Form5->DSMetody);
    UncertaintiesTable.setMasterFields(QStringLiteral("NumerRec"));
    UncertaintiesTable.beforePost = [](Dataset& d) {
        const double u = lab::standardUncertainty(liczba(d.fieldByName(QStringLiteral("NiepewnoscRoz"))),
                                                  liczba(d.fieldByName(QStringLiteral("Rozklad"))), d.recNo());
        d.setValue(QStringLiteral("NiepewnoscStandartowa"), u);
    };
    UncertaintiesTable.afterDelete = [this](Dataset&) { obliczone_ = false; };
    Field& procent = UncertaintiesTable.fieldByName(QStringLiteral("WProcentach"));
    procent.onGetText = [](const Field& f, bool) { return f.isNull() ? QString() : lab::wProcentachText(f.asBoolean()); };
    procent.onSetText = [](Field& f, const QString& t) { f.setValue(lab::wProcentachOfText(t)); };
    Field& rozklad = UncertaintiesTable.fieldByName(QStringLiteral("Rozklad"));
    rozklad.onGetText = [](const Field& f, bool) { return lab::shownDistribution(liczba(f)).text; };
    rozklad.onSetText = [](Field& f, const QString& t) {
        if (const auto k = lab::kOfOfferedText(t))
            f.setValue(*k);
    };

    nawigator_ = RecordNavigator(UncertaintySource, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                                   NavigatorButton::Last, NavigatorButton::Delete, NavigatorButton::Edit,
                                                   NavigatorButton::Post, NavigatorButton::Cancel},
                                   this);
    dodaj_ = new QToolButton(this);
    dodaj_->setText(QStringLiteral("+"));
    dodaj_->setToolTip(QStringLiteral("Dodaj rekord na końcu"));
    oblicz_ = new QPushButton(QStringLiteral("Oblicz"), this);
    oblicz_->setToolTip(QStringLiteral("Oblicz złożoną niepewność standardową"));
    QFont gruba = oblicz_->font();
    gruba.setBold(true);
    oblicz_->setFont(gruba);
    anuluj_ = new QPushButton(QStringLiteral("Anuluj"), this);
    anuluj_->setToolTip(QStringLiteral("Zamknij formularz bez zapisywania."));
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz i wprowadź obliczoną złożoną niepewność standardową."));
    auto zglos = [](auto akcja) {
        return [akcja] {
            try {
                akcja();
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
            }
        };
    };
    connect(dodaj_, &QToolButton::clicked, this, zglos([this] { Dodaj(); }));
    connect(oblicz_, &QPushButton::clicked, this, zglos([this] { Oblicz(); }));
    connect(anuluj_, &QPushButton::clicked, this, [this] {
        Wybrano = 0;
        close();
    });
    connect(zamknij_, &QPushButton::clicked, this, [this] {
        Wybrano = 1;
        close();
    });

    QStringList rozklady;
    for (const auto& r : lab::distributions())
        rozklady << r.offered;
    siatka_ = new kit::forms::DbGrid(this);
    siatka_->setDataSource(&UncertaintySource);
    siatka_->setColumns(
        {{QStringLiteral("ZrodloNiepewnosci"), QStringLiteral("Źródło niepewności"), 240},
         {QStringLiteral("NiepewnoscRoz"), QStringLiteral("Niepewność rozszerzona"), 130},
         kit::forms::GridColumn(QStringLiteral("WProcentach"), QStringLiteral("Podana w"), 110)
             .setPickList({QStringLiteral("w %"), QStringLiteral("w jednostkach")}),
         kit::forms::GridColumn(QStringLiteral("Rozklad"), QStringLiteral("Rozkład"), 170).setPickList(rozklady),
         kit::forms::GridColumn(QStringLiteral("NiepewnoscStandartowa"), QStringLiteral("Niepewność standardowa"), 130)
             .setReadOnly()
             .setBackground(Qt::lightGray)});
    siatka_->setReadOnly(false);
    // Any change of the rows asks for "Oblicz" again.
    connect(&UncertaintySource, &kit::db::DataSource::stateChanged, this, [this] {
        if (edytowany(UncertaintiesTable))
            obliczone_ = false;
    });

    wynikProcent_ = new QLineEdit(this);
    wynikProcent_->setObjectName(QStringLiteral("WynikProcent"));
    wynikProcent_->setReadOnly(true);
    wynikJednostki_ = new QLineEdit(this);
    wynikJednostki_->setObjectName(QStringLiteral("WynikJednostki"));
    wynikJednostki_->setReadOnly(true);
    jednostki_ = new QLabel(QStringLiteral("w jednostkach"), this);

    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    gora->addWidget(dodaj_);
    gora->addWidget(oblicz_);
    gora->addStretch();
    gora->addWidget(anuluj_);
    gora->addWidget(zamknij_);
    auto* wyniki = new QGridLayout;
    wyniki->addWidget(new QLabel(QStringLiteral("Złożona niepewność standardowa"), this), 0, 0);
    wyniki->addWidget(wynikProcent_, 0, 1);
    wyniki->addWidget(new QLabel(QStringLiteral("w %"), this), 0, 2);
    wyniki->addWidget(new QLabel(QStringLiteral("Złożona niepewność standardowa"), this), 1, 0);
    wyniki->addWidget(wynikJednostki_, 1, 1);
    wyniki->addWidget(jednostki_, 1, 2);
    wyniki->setColumnStretch(3, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(siatka_, 1);
    v->addLayout(wyniki);
    resize(820, 400);

    UncertaintiesTable.open();
    Wybrano = 0;
    obliczone_ = true;
}

UncertaintyBudgetWindow::~UncertaintyBudgetWindow()
{
    UncertaintiesTable.close();
    for (UncertaintyBudgetWindow** okno : {&Form11, &Form12, &Form127})
        if (*okno == this)
            *okno = nullptr;
}

void UncertaintyBudgetWindow::SetUnit(const QString& jednostka)
{
    jednostki_->setText(jednostka);
}

void UncertaintyBudgetWindow::SetResults(const QString& procent, const QString& jednostki)
{
    wynikProcent_->setText(procent);
    wynikJednostki_->setText(jednostki);
}

void UncertaintyBudgetWindow::Dodaj()
{
    siatka_->setFocus();
    if (edytowany(UncertaintiesTable)) {
        PokazKomunikat(QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord."), 1,
                       QStringLiteral("O.K."));
        return;
    }
    UncertaintiesTable.append();
    siatka_->focusFirstEditableCell();
}

void UncertaintyBudgetWindow::Oblicz()
{
    if (UncertaintiesTable.rowCount() == 0)
        return;
    if (edytowany(UncertaintiesTable)) {
        const int wiersz = UncertaintiesTable.currentRow() + 1;
        try {
            UncertaintiesTable.post();
        } catch (const std::exception&) {
            throw bladWiersza(wiersz);
        }
    }
    std::vector<lab::BudgetRow> wiersze;
    int nr = 1;
    for (UncertaintiesTable.first(); !UncertaintiesTable.eof(); UncertaintiesTable.next(), ++nr) {
        const Field& u = UncertaintiesTable.fieldByName(QStringLiteral("NiepewnoscStandartowa"));
        if (u.isNull())
            throw bladWiersza(nr);
        wiersze.push_back({UncertaintiesTable.fieldByName(QStringLiteral("WProcentach")).asBoolean(), u.asFloat()});
    }
    UncertaintiesTable.last();
    const auto wynik = lab::combinedUncertainty(wiersze);
    wynikProcent_->setText(wynik->percentText);
    wynikJednostki_->setText(wynik->unitsText);
    obliczone_ = true;
}

void UncertaintyBudgetWindow::closeEvent(QCloseEvent* event)
{
    if (Wybrano == 0) {
        if (edytowany(UncertaintiesTable))
            UncertaintiesTable.cancel();
        UncertaintiesTable.close();
        setResult(QDialog::Rejected);
        event->accept();
        return;
    }
    if (!obliczone_) {
        event->ignore();
        kit::forms::reportError(kit::Error(
            QStringLiteral("Po wprowadzeniu zmian należy wykonać obliczenia. Naciśnij przycisk \"Oblicz\".")));
        return;
    }
    UncertaintiesTable.close();
    // A box left empty does not change its value.
    if (const auto p = kit::text::parseNumber(wynikProcent_->text()))
        BuforNiepewnosci.Percent = *p;
    if (const auto j = kit::text::parseNumber(wynikJednostki_->text()))
        BuforNiepewnosci.Units = *j;
    setResult(QDialog::Accepted);
    event->accept();
}

void UncertaintyBudgetWindow::reject()
{
    close();
}
