#include "shell/about_window.h"

#include "kit/forms/opener.h"
#include "kit/text/numbers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

const QString WersjaProgramu = QStringLiteral("v " VESKARIN_VERSION);

namespace {

// A label whose click opens its address through the system's "open" action.
QLabel* odnosnik(const QString& tekst, const QUrl& adres, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(adres.toString(), tekst.toHtmlEscaped()), parent);
    l->setTextFormat(Qt::RichText);
    l->setOpenExternalLinks(false);
    QObject::connect(l, &QLabel::linkActivated, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return l;
}

QWidget* blokWydawcy(const QString& tytul, QWidget* parent)
{
    auto* blok = new QWidget(parent);
    auto* v = new QVBoxLayout(blok);
    auto* naglowek = new QLabel(tytul, blok);
    QFont f = naglowek->font();
    f.setBold(true);
    naglowek->setFont(f);
    v->addWidget(naglowek);
    const QString nazwa = QStringLiteral(VESKARIN_PUBLISHER);
    if (!nazwa.isEmpty())
        v->addWidget(new QLabel(nazwa, blok));
    for (const QString& linia : QStringLiteral(VESKARIN_PUBLISHER_ADDRESS).split(';', Qt::SkipEmptyParts))
        v->addWidget(new QLabel(linia.trimmed(), blok));
    const QString email = QStringLiteral(VESKARIN_PUBLISHER_EMAIL);
    if (!email.isEmpty())
        v->addWidget(odnosnik(email, QUrl(QStringLiteral("mailto:") + email), blok));
    const QString www = QStringLiteral(VESKARIN_PUBLISHER_WEB);
    if (!www.isEmpty())
        v->addWidget(odnosnik(www, QUrl::fromUserInput(www), blok));
    return blok;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm182"));
    setWindowTitle(QStringLiteral("O programie."));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* gora = new QWidget(this);
    gora->setAutoFillBackground(true);
    QPalette pg = gora->palette();
    pg.setColor(QPalette::Window, QColor(0, 0, 128));
    gora->setPalette(pg);
    auto* nazwa = new QLabel(gora);
    nazwa->setTextFormat(Qt::RichText);
    // The name twice, the second copy 2 pixels up and to the left of the first: a shadow.
    nazwa->setText(QStringLiteral("<span style=\"font-size:28pt; font-weight:bold; color:yellow;\">Veskarin</span>"));
    auto* cien = new QLabel(QStringLiteral("Veskarin"), gora);
    QFont fc = cien->font();
    fc.setPointSize(28);
    fc.setBold(true);
    cien->setFont(fc);
    cien->setStyleSheet(QStringLiteral("color: #202020;"));
    auto* linie = new QLabel(QStringLiteral("Program wspomagający laboratoria\nbadań środowiska pracy"), gora);
    linie->setStyleSheet(QStringLiteral("color: white;"));
    auto* vg = new QVBoxLayout(gora);
    auto* napis = new QWidget(gora);
    napis->setFixedHeight(52);
    cien->setParent(napis);
    nazwa->setParent(napis);
    cien->move(12, 6);
    nazwa->move(10, 4);
    vg->addWidget(napis);
    vg->addWidget(linie);

    wersja_ = new QLabel(WersjaProgramu, this);
    const QDateTime zmiana = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    data_ = new QLabel(kit::text::formatDate(zmiana.date()), this);
    auto* wiersz = new QHBoxLayout;
    wiersz->setContentsMargins(8, 0, 0, 0);  // off the window's edge, or its first letter is cut
    wiersz->addWidget(new QLabel(QStringLiteral("wersja:"), this));
    wiersz->addWidget(wersja_);
    wiersz->addStretch();
    wiersz->addWidget(new QLabel(QStringLiteral("Data kompilacji:"), this));
    wiersz->addWidget(data_);

    zamknij_ = new QPushButton(QStringLiteral("&Zamknij"), this);
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::accept);
    auto* dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(zamknij_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(gora);
    layout->addLayout(wiersz);
    layout->addWidget(blokWydawcy(QStringLiteral("Wydawca"), this));
    layout->addWidget(blokWydawcy(QStringLiteral("Uwagi dotyczące programu"), this));
    layout->addStretch();
    layout->addLayout(dol);
    // The designed size, or what the lines need in the screen's font when that is more.
    setFixedSize(sizeHint().expandedTo(QSize(408, 560)));
}

AboutWindow::~AboutWindow()
{
    if (Form182 == this)
        Form182 = nullptr;
}

void ShowAbout()
{
    kit::forms::openModal(Form182);
}
