#include "shell/navigation_bar.h"

#include <QFontMetrics>
#include <algorithm>

#include <QFrame>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

QString stylPanelu(bool wybrany, bool header)
{
    const QString tekst = wybrany ? QStringLiteral("yellow") : QStringLiteral("white");
    const QString ramka = header ? QStringLiteral("none") : QStringLiteral("1px inset #000050");
    return QStringLiteral("QLabel { background-color: rgb(0,0,128); color: %1; border: %2; }").arg(tekst, ramka);
}

}  // namespace

NavigationItem::NavigationItem(const QString& caption, bool header, QWidget* parent)
    : QLabel(caption, parent), header_(header)
{
    setAlignment(header ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    setStyleSheet(stylPanelu(false, header));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void NavigationItem::ustawWybrany(bool wybrany)
{
    wybrany_ = wybrany;
    setStyleSheet(stylPanelu(wybrany, header_));
}

void NavigationItem::ustawPogrubiony(bool pogrubiony)
{
    QFont f = font();
    if (f.bold() == pogrubiony)
        return;
    f.setBold(pogrubiony);
    setFont(f);
}

void NavigationItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit klikniety();
    QLabel::mousePressEvent(event);
}

void NavigationItem::enterEvent(QEnterEvent* event)
{
    emit najechany();
    QLabel::enterEvent(event);
}

const QList<NavigationBar::Category>& NavigationBar::Categories()
{
    // Each item's name is what the main window runs; its caption is only shown.
    static const QList<Category> kategorie = {
        {"LABORATORIUM",
         {{"LaboratoriumOgolne", " Ogólne"},
          {"LaboratoriumPersonel", " Personel"},
          {"LaboratoriumWyposazenie", " Wyposażenie badawcze"},
          {"LaboratoriumMetody", " Metody badawcze"}}},
        {"KLIENT", {{"Panel12", " Nowy"}, {"Panel30", " Nowe zlecenie"}, {"Panel33", " Nowy czynnik"}}},
        {"USTAWIENIA",
         {{"UstawieniaOgolne", " Ogólne"},
          {"UstawieniaEtykieta", " Etykieta WPB"},
          {"Panel38", " Karta pomiarów"},
          {"Panel39", " Sprawozdanie z badań"}}},
        {"PODSTAWY PRAWNE",
         {{"PodstawyNormy", " Normy, procedury"},
          {"PodstawyNDS", " Czynniki szkodliwe (NDS)"},
          {"PodstawyNormatyw", " Podstawy normatywu"},
          {"Panel36", " Wymagania oświetleniowe"}}},
        {"REJESTRY",
         {{"RejestryWyposazenia", " Wyposażenia"},
          {"Panel45", " Pracy wyposażenia  "},
          {"RejestryHarmonogram", " Harmonogram kontroli WPB"},
          {"Panel47", " Zleceń"},
          {"Panel48", " Próbek"}}},
        {"BAZA DANYCH",
         {{"BazaArchiwizuj", " Archiwizuj"},
          {"BazaPrzywroc", " Przywróć"},
          {"BazaNapraw", " Napraw"},
          {"BazaSpakuj", " Spakuj"},
          {"BazaEksportuj", " Eksportuj"},
          {"BazaImportuj", " Importuj"}}},
        {"POMOC", {{"PomocOProgramie", " O programie"}, {"PomocDoProgramu", " Do programu"}, {"PomocDoMetod", " Do metod"}}},
    };
    return kategorie;
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TPasekNawigacji"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, NavigationColour);
    setPalette(p);
    setMouseTracking(true);

    auto* pasek = new QFrame(this);  // the strip whose colours a selected header takes
    pasek->setFixedWidth(4);
    pasek->setStyleSheet(QStringLiteral("background-color: rgb(0,0,128);"));
    auto* menu = new QVBoxLayout;
    menu->setContentsMargins(0, 0, 0, 0);
    menu->setSpacing(0);
    for (const auto& k : Categories()) {
        Grupa g;
        g.naglowek = new NavigationItem(k.HeaderLines, true, this);
        g.naglowek->setFixedHeight(k.HeaderLines == QLatin1String("POMOC") ? 30 : 36);
        g.panel = new QFrame(this);
        g.panel->setFrameShape(QFrame::Panel);
        g.panel->setFrameShadow(QFrame::Sunken);
        auto* lista = new QVBoxLayout(g.panel);
        lista->setContentsMargins(1, 1, 1, 1);
        lista->setSpacing(0);
        for (const auto& pozycja : k.Items) {
            auto* item = new NavigationItem(QString::fromUtf8(pozycja.Podpis), false, g.panel);
            item->setObjectName(QString::fromLatin1(pozycja.Nazwa));
            item->setFixedHeight(ItemHeight);
            lista->addWidget(item);
            g.pozycje << item;
            connect(item, &NavigationItem::klikniety, this,
                    [this, nazwa = item->objectName()] { emit pozycjaWybrana(nazwa); });
            connect(item, &NavigationItem::najechany, this, [this, item] { najechano(item); });
        }
        connect(g.naglowek, &NavigationItem::klikniety, this, [this, h = k.HeaderLines] { OpenCategory(h); });
        connect(g.naglowek, &NavigationItem::najechany, this, [this, n = g.naglowek] { najechano(n); });
        menu->addWidget(g.naglowek);
        menu->addWidget(g.panel);
        grupy_ << g;
    }
    menu->addStretch();
    polaczenie_ = new QLabel(this);
    polaczenie_->setObjectName(QStringLiteral("Label2"));
    polaczenie_->setWordWrap(true);
    polaczenie_->setStyleSheet(QStringLiteral("color: white;"));
    menu->addWidget(polaczenie_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pasek);
    layout->addLayout(menu, 1);
    CloseAll();
}

NavigationItem* NavigationBar::HeaderLines(const QString& naglowek) const
{
    for (const auto& g : grupy_)
        if (g.naglowek->text() == naglowek)
            return g.naglowek;
    return nullptr;
}

NavigationItem* NavigationBar::Pozycja(const QString& naglowek, const QString& pozycja) const
{
    for (const auto& g : grupy_)
        if (g.naglowek->text() == naglowek)
            for (auto* p : g.pozycje)
                if (p->text() == pozycja)
                    return p;
    return nullptr;
}

QFrame* NavigationBar::ItemPanel(const QString& naglowek) const
{
    for (const auto& g : grupy_)
        if (g.naglowek->text() == naglowek)
            return g.panel;
    return nullptr;
}

void NavigationBar::OpenCategory(const QString& naglowek)
{
    for (const auto& g : grupy_) {
        const bool ten = g.naglowek->text() == naglowek;
        g.naglowek->ustawWybrany(ten);
        // An open panel is 2 pixels plus 26 per item high, a closed one 0.
        g.panel->setFixedHeight(ten ? 2 + ItemHeight * int(g.pozycje.size()) : 0);
        g.panel->setVisible(ten);
    }
}

void NavigationBar::CloseAll()
{
    for (const auto& g : grupy_) {
        g.naglowek->ustawWybrany(false);
        g.panel->setFixedHeight(0);
        g.panel->setVisible(false);
    }
}

int NavigationBar::CaptionWidth() const
{
    int najszerszy = 0;
    for (const auto& g : grupy_) {
        QList<NavigationItem*> panele = g.pozycje;
        panele << g.naglowek;
        for (NavigationItem* p : panele) {
            QFont pogrubiona = p->font();
            pogrubiona.setBold(true);
            najszerszy = std::max(najszerszy, QFontMetrics(pogrubiona).horizontalAdvance(p->text()));
        }
    }
    // The strip at the left edge, the item panel's frame and the captions' margins.
    return najszerszy + 4 + 2 * 2 + 12;
}

void NavigationBar::RemoveBold()
{
    najechano(nullptr);
}

void NavigationBar::najechano(NavigationItem* panel)
{
    for (const auto& g : grupy_) {
        g.naglowek->ustawPogrubiony(g.naglowek == panel);
        for (auto* p : g.pozycje)
            p->ustawPogrubiony(p == panel);
    }
}
