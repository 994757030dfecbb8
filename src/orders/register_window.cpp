#include "orders/register_window.h"

#include "core/calendar_window.h"
#include "core/glob.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "kit/text/numbers.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

namespace {

QString komunikatDaty(const QString& pole)
{
    return QStringLiteral("Wprowadź datę do pola \"%1\" (w formacie dd.mm.rrrr np.08.06.2012 ).  "
                          "Separator daty zgodny z ustawieniami w panelu sterowania.")
        .arg(pole);
}

QDate sprawdzDate(const QLineEdit& pole, const QString& nazwa)
{
    const QString tekst = pole.text();
    if (tekst.isEmpty())
        return {};
    if (const auto data = kit::text::parseDate(tekst))
        return *data;
    kit::forms::Dialogs::message(komunikatDaty(nazwa));
    throw kit::Error(QStringLiteral("\"%1\" nie jest poprawną datą.").arg(tekst));
}

}  // namespace

RegisterPeriod::RegisterPeriod(QWidget* parent) : QGroupBox(QStringLiteral("Pokaż zlecania za okres:"), parent)
{
    auto pole = [this](const char* nazwa) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazwa));
        e->setMaxLength(10);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
        return e;
    };
    auto przycisk = [this](const char* nazwa) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(QStringLiteral("..."));
        return b;
    };
    od_ = pole("Od");
    do_ = pole("Do");
    kalendarzOd_ = przycisk("KalendarzOd");
    kalendarzDo_ = przycisk("KalendarzDo");
    auto* wiersz = new QHBoxLayout(this);
    wiersz->addWidget(new QLabel(QStringLiteral("od:"), this));
    wiersz->addWidget(od_);
    wiersz->addWidget(kalendarzOd_);
    wiersz->addSpacing(8);
    wiersz->addWidget(new QLabel(QStringLiteral("do:"), this));
    wiersz->addWidget(do_);
    wiersz->addWidget(kalendarzDo_);
    wiersz->addStretch();
    connect(kalendarzOd_, &QToolButton::clicked, this, [this] { wybierzDate(od_); });
    connect(kalendarzDo_, &QToolButton::clicked, this, [this] { wybierzDate(do_); });
}

void RegisterPeriod::wybierzDate(QLineEdit* pole)
{
    QDate data = kit::text::parseDate(pole->text()).value_or(QDate());
    if (PickDate(&data) && data.isValid())
        pole->setText(kit::text::formatDate(data));
}

PeriodRange RegisterPeriod::CheckInput() const
{
    PeriodRange okres;
    okres.Od = sprawdzDate(*od_, QStringLiteral("od"));
    okres.Do = sprawdzDate(*do_, QStringLiteral("do"));
    return okres;
}

QList<RegisterCondition> PeriodConditions(const PeriodRange& okres, const QString& kolumna)
{
    QList<RegisterCondition> warunki;
    if (okres.Od.isValid())
        warunki.append({QStringLiteral(" AND %1 >= :Od").arg(kolumna), QStringLiteral("Od"), okres.Od});
    if (okres.Do.isValid())
        warunki.append({QStringLiteral(" AND %1 <= :Do").arg(kolumna), QStringLiteral("Do"), okres.Do});
    return warunki;
}

QString RegisterSql(const QStringList& selecty, const QList<RegisterCondition>& warunki, const QString& porzadek)
{
    QString dodane;
    for (const RegisterCondition& w : warunki)
        dodane += w.Tekst;
    QStringList czesci;
    czesci.reserve(selecty.size());
    for (const QString& s : selecty)
        czesci.append(s + dodane);
    // Ordered from outside: both engines order a union only by its result columns.
    QString sql = QStringLiteral("SELECT * FROM (") + czesci.join(QStringLiteral(" UNION ")) + QStringLiteral(") R");
    if (!porzadek.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + porzadek;
    return sql;
}

void SetParameters(kit::db::Query& zapytanie, const QList<RegisterCondition>& warunki)
{
    for (const RegisterCondition& w : warunki)
        zapytanie.setParam(w.Parameter, w.Wartosc);
}

QString RegisterOrder(const kit::db::Database& baza, const QString& kolumna, bool tekst)
{
    const QString r = QStringLiteral("R.") + kolumna;
    // SQLite puts empty values first, PostgreSQL last: the first key makes them agree.
    const QString puste = QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, ").arg(r);
    return puste + (tekst ? baza.sortKeySql(r, true) : r);
}

kit::forms::DbGrid* RegisterList(QWidget* parent, kit::db::DataSource& zrodlo,
                                   const QList<kit::forms::GridColumn>& kolumny, const QColor& pasek)
{
    auto* siatka = new kit::forms::DbGrid(parent);
    siatka->setDataSource(&zrodlo);
    siatka->setColumns(kolumny);
    siatka->setReadOnly(true);
    siatka->setStripeColour(pasek);
    return siatka;
}

void DomainTexts(kit::db::Field& pole, std::function<QString(const QString&)> tekst)
{
    pole.onGetText = [tekst = std::move(tekst)](const kit::db::Field& f, bool) { return tekst(f.asString()); };
}

void RegisterRecords::Pierwszy()
{
    if (zbior_.isOpen())
        zbior_.first();
}

int RegisterRecords::RecordCount()
{
    return zbior_.isOpen() ? zbior_.recordCount() : 0;
}

void RegisterRecords::NextOne()
{
    zbior_.next();
}

QToolButton* RegisterButton(QWidget* parent, const QString& nazwa, const QString& tekst, const QString& podpowiedz)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nazwa);
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(false);
    b->setMinimumHeight(26);
    return b;
}

RegisterWindow::RegisterWindow(const QString& nazwa, const QString& tytul, const QString& pomoc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(nazwa);
    setWindowTitle(tytul);
    ustawFiltr_ = RegisterButton(this, QStringLiteral("UstawFiltr"), QStringLiteral("Ustaw filtr"));
    drukuj_ = RegisterButton(this, QStringLiteral("Drukuj"), QStringLiteral("Drukuj"));
    pomoc_ = RegisterButton(this, QStringLiteral("Pomoc"), QStringLiteral("?"), QStringLiteral("Pomoc"));
    pomoc_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    pomoc_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    zamknij_ = RegisterButton(this, QStringLiteral("Zamknij"), QStringLiteral("Zamknij"));

    menuDrukuj_ = new QMenu(this);
    przygotujWydruk_ = menuDrukuj_->addAction(QStringLiteral("Przygotuj wydruk"));
    eksportujDoPliku_ = menuDrukuj_->addAction(QStringLiteral("Eksportuj do pliku"));
    connect(przygotujWydruk_, &QAction::triggered, this, [this] { PrintOut(); });
    connect(eksportujDoPliku_, &QAction::triggered, this, [this] { Eksportuj(); });
    connect(drukuj_, &QToolButton::clicked, this,
            [this] { menuDrukuj_->popup(drukuj_->mapToGlobal(QPoint(drukuj_->width(), drukuj_->height()))); });
    connect(ustawFiltr_, &QToolButton::clicked, this, &RegisterWindow::ToggleFilter);
    connect(pomoc_, &QToolButton::clicked, this, [pomoc] { kit::os::Documents::open(ProgramPath(pomoc)); });
    connect(zamknij_, &QToolButton::clicked, this, &QDialog::close);

    pasek_ = new QHBoxLayout;
    pasek_->addWidget(ustawFiltr_);
    pasek_->addWidget(drukuj_);
    pasek_->addWidget(pomoc_);
    pasek_->addStretch();
    pasek_->addWidget(zamknij_);
    uklad_ = new QVBoxLayout(this);
    uklad_->addLayout(pasek_);
}

void RegisterWindow::SetFilterPanel(QFrame* filtr, QWidget* nad)
{
    filtr_ = filtr;
    podFiltrem_ = nad;
    filtr_->setParent(this);
    filtr_->setFrameShape(QFrame::StyledPanel);
    filtr_->setAutoFillBackground(true);
    filtr_->adjustSize();
    filtr_->hide();
}

void RegisterWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (filtr_ && podFiltrem_)
        filtr_->move(podFiltrem_->mapTo(this, QPoint(0, 0)));
}

void RegisterWindow::ToggleFilter()
{
    if (!filtr_)
        return;
    if (filtr_->isVisible()) {
        filtr_->hide();
        return;
    }
    filtr_->move(podFiltrem_->mapTo(this, QPoint(0, 0)));
    filtr_->show();
    filtr_->raise();
}

void RegisterWindow::HideFilter()
{
    if (filtr_)
        filtr_->hide();
}

}  // namespace orders
