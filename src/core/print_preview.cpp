#include "core/print_preview.h"

#include "core/progress_hook.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "kit/print/printing.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton* przycisk(const QString& tekst, const QString& podpowiedz, QWidget* parent)
{
    auto* b = new QPushButton(tekst, parent);
    b->setToolTip(podpowiedz);
    b->setAutoDefault(false);
    return b;
}

QToolButton* przyciskZObrazkiem(const QString& ikona, QStyle::StandardPixmap zastepcza, const QString& podpowiedz,
                                QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon::fromTheme(ikona, parent->style()->standardIcon(zastepcza)));
    b->setToolTip(podpowiedz);
    b->setAutoRaise(false);
    return b;
}

}  // namespace

PrintPreview::PrintPreview(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TWydruk"));
    setWindowTitle(QStringLiteral("Podgląd wydruku."));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    setMinimumSize(800, 600);
    setWindowState(Qt::WindowMaximized);

    QRPreview1 = new kit::print::PreviewWidget(this);
    QRPreview1->setZoom(80);

    auto* panel = new QWidget(this);
    panel->setFixedWidth(181);
    auto* v = new QVBoxLayout(panel);
    powiekszenie_ = new QComboBox(panel);
    powiekszenie_->setEditable(false);
    powiekszenie_->addItems({QStringLiteral("Cała strona"), QStringLiteral("Do szerokości"), QStringLiteral("50%"),
                             QStringLiteral("80%"), QStringLiteral("100%"), QStringLiteral("120%"),
                             QStringLiteral("140%"), QStringLiteral("160%")});
    powiekszenie_->setCurrentIndex(4);
    powiekszenie_->setToolTip(QStringLiteral("Powiększenie X%"));
    v->addWidget(powiekszenie_);

    auto* lupy = new QHBoxLayout;
    powieksz_ = przyciskZObrazkiem(QStringLiteral("zoom-in"), QStyle::SP_ArrowUp, QStringLiteral("Powiększ widok"), panel);
    pomniejsz_ = przyciskZObrazkiem(QStringLiteral("zoom-out"), QStyle::SP_ArrowDown, QStringLiteral("Pomniejsz widok"),
                                    panel);
    lupy->addWidget(powieksz_);
    lupy->addWidget(pomniejsz_);
    lupy->addStretch();
    v->addLayout(lupy);

    doSzerokosci_ = przycisk(QStringLiteral("Do szerokości"), QStringLiteral("Do szerokości"), panel);
    doStrony_ = przycisk(QStringLiteral("Do strony"), QStringLiteral("Cała strona"), panel);
    pierwsza_ = przycisk(QStringLiteral("Pierwsza"), QStringLiteral("Pierwsza strona"), panel);
    poprzednia_ = przycisk(QStringLiteral("&Poprzednia"), QStringLiteral("Poprzednia strona"), panel);
    nastepna_ = przycisk(QStringLiteral("&Następna"), QStringLiteral("Następna strona"), panel);
    ostatnia_ = przycisk(QStringLiteral("Ostatnia"), QStringLiteral("Ostatnia strona"), panel);
    drukuj_ = przycisk(QStringLiteral("&Drukuj"), QStringLiteral("Drukuj dokument"), panel);
    QFont pogrubiona = drukuj_->font();
    pogrubiona.setBold(true);
    drukuj_->setFont(pogrubiona);
    zamknij_ = przycisk(QStringLiteral("&Zamknij"), QStringLiteral("Zamknij podgląd."), panel);
    for (QPushButton* b : {doSzerokosci_, doStrony_, pierwsza_, poprzednia_, nastepna_, ostatnia_, drukuj_})
        v->addWidget(b);
    v->addStretch();
    v->addWidget(zamknij_);

    statusBar_ = new QStatusBar(this);
    statusBar_->setFixedHeight(25);
    statusBar_->setSizeGripEnabled(false);
    poleStrona_ = new QLabel(statusBar_);
    poleStron_ = new QLabel(statusBar_);
    poleRozmiar_ = new QLabel(statusBar_);
    Label7 = new QLabel(statusBar_);
    statusBar_->addWidget(poleStrona_);
    statusBar_->addWidget(poleStron_);
    statusBar_->addWidget(poleRozmiar_);
    statusBar_->addWidget(Label7, 1);

    auto* srodek = new QHBoxLayout;
    srodek->setContentsMargins(0, 0, 0, 0);
    srodek->addWidget(QRPreview1, 1);
    srodek->addWidget(panel);
    auto* okno = new QVBoxLayout(this);
    okno->setContentsMargins(0, 0, 0, 0);
    okno->setSpacing(0);
    okno->addLayout(srodek, 1);
    okno->addWidget(statusBar_);

    connect(powiekszenie_, &QComboBox::activated, this, &PrintPreview::wybierzPowiekszenie);
    connect(powieksz_, &QToolButton::clicked, this, [this] {
        dopasowanie_ = 0;
        QRPreview1->setZoom(QRPreview1->zoom() + 5);
        odswiezRozmiar();
    });
    connect(pomniejsz_, &QToolButton::clicked, this, [this] {
        dopasowanie_ = 0;
        QRPreview1->setZoom(QRPreview1->zoom() - 5);
        odswiezRozmiar();
    });
    connect(doSzerokosci_, &QPushButton::clicked, this, [this] {
        dopasowanie_ = 2;
        QRPreview1->zoomToWidth();
        odswiezRozmiar();
    });
    connect(doStrony_, &QPushButton::clicked, this, [this] {
        dopasowanie_ = 1;
        QRPreview1->zoomToFit();
        odswiezRozmiar();
    });
    connect(pierwsza_, &QPushButton::clicked, this, [this] { QRPreview1->setPageNumber(1); odswiezStrony(); });
    connect(poprzednia_, &QPushButton::clicked, this, [this] {
        if (QRPreview1->pageNumber() > 1)
            QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1);
        odswiezStrony();
    });
    connect(nastepna_, &QPushButton::clicked, this, [this] {
        if (QRPreview1->pageNumber() < QRPreview1->pageCount())
            QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1);
        odswiezStrony();
    });
    connect(ostatnia_, &QPushButton::clicked, this, [this] { QRPreview1->setPageNumber(QRPreview1->pageCount()); odswiezStrony(); });
    connect(drukuj_, &QPushButton::clicked, this, &PrintPreview::drukujClick);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::reject);
    connect(QRPreview1, &kit::print::PreviewWidget::pageCountChanged, this, [this] {
        odswiezStrony();
        odswiezRozmiar();
    });
    odswiezStrony();
    odswiezRozmiar();
}

PrintPreview::~PrintPreview()
{
    if (Wydruk == this)
        Wydruk = nullptr;
}

void PrintPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    odswiezStrony();
    odswiezRozmiar();
}

void PrintPreview::odswiezStrony()
{
    poleStrona_->setText(QStringLiteral("Strona: %1").arg(QRPreview1->pageNumber()));
    poleStron_->setText(QStringLiteral("Stron: %1").arg(QRPreview1->pageCount()));
}

void PrintPreview::odswiezRozmiar()
{
    const int zoom = QRPreview1->zoom();
    poleRozmiar_->setText(QStringLiteral("Rozmiar: %1%").arg(zoom));
    // The zoom box shows the zoom in use: the fit it was chosen by, or its percentage, which a
    // zoom of its own (from the magnifier buttons) shows in one extra entry at the end.
    const QSignalBlocker cicho(powiekszenie_);
    if (dopasowanie_ > 0) {
        powiekszenie_->setCurrentIndex(dopasowanie_ - 1);
        return;
    }
    const QString procent = QString::number(zoom) + QLatin1Char('%');
    int i = powiekszenie_->findText(procent);
    if (i < 0) {
        if (powiekszenie_->count() > kWpisowPowiekszenia)
            powiekszenie_->setItemText(kWpisowPowiekszenia, procent);
        else
            powiekszenie_->addItem(procent);
        i = kWpisowPowiekszenia;
    }
    powiekszenie_->setCurrentIndex(i);
}

void PrintPreview::wybierzPowiekszenie(int index)
{
    static const int stale[] = {0, 0, 50, 80, 100, 120, 140, 160};
    dopasowanie_ = index == 0 ? 1 : index == 1 ? 2 : 0;
    if (index == 0)
        QRPreview1->zoomToFit();
    else if (index == 1)
        QRPreview1->zoomToWidth();
    else if (index > 1 && index < kWpisowPowiekszenia)
        QRPreview1->setZoom(stale[index]);
    odswiezRozmiar();
}

void PrintPreview::drukujClick()
{
    if (!drukarka_)
        drukarka_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& drukarka = *drukarka_;
    if (!kit::print::runPrintDialog(drukarka, QRPreview1->pageCount(), this))
        return;
    kit::print::PrintRange zakres;
    if (drukarka.printRange() == QPrinter::PageRange) {
        zakres.from = drukarka.fromPage();
        zakres.to = drukarka.toPage();
    }
    zakres.copies = drukarka.copyCount();
    // Qt reports no failure of its own, so a printer that cannot start is reported here.
    if (!kit::print::printPages(drukarka, QRPreview1->pages(), zakres))
        kit::forms::Dialogs::error(QStringLiteral("Nie można wydrukować dokumentu na wybranej drukarce."));
}

namespace druk {

void PrintPath(const std::function<kit::print::Report&(PrintPreview&)>& utworz, const std::function<void()>& zwolnij)
{
    auto pasek = [](int pozycja) { SetProgressBar(pozycja); };
    auto zwolnijPasek = [] { ReleaseProgressBar(); };
    PokazPasekPostepu();
    if (Wydruk) {
        kit::forms::Dialogs::message(QStringLiteral("Zamknij formularz z poprzednim podglądem wydruku"));
        zwolnijPasek();
        return;
    }
    auto sprzatnij = [&] {
        zwolnij();
        delete Wydruk;  // its destructor clears Wydruk
        Wydruk = nullptr;
        zwolnijPasek();
    };
    try {
        pasek(10);
        Wydruk = new PrintPreview();
        pasek(20);
        kit::print::Report& raport = utworz(*Wydruk);
        pasek(40);
        raport.prepare();
        pasek(75);
        Wydruk->QRPreview1->setPages(raport.pages());
        pasek(85);
        Wydruk->Label7->setText(raport.reportTitle);
        pasek(95);
        kit::forms::runModal(*Wydruk);
    } catch (...) {
        sprzatnij();
        throw;
    }
    sprzatnij();
}

}  // namespace druk
