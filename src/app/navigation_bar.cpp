/*
 * Builds a navigation column that works as an accordion: each category has a header label and a
 * framed panel of item labels below it, and at most one panel is open. The labels turn mouse
 * presses and pointer entry into signals. A header press opens its group, while an item press is
 * passed on as pozycjaWybrana with the header and item texts. The constructor fills grupy_ from
 * the static table, and the later methods walk that list, finding groups by their label text.
 */
#include "app/navigation_bar.h"

#include <QFrame>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The QLabel type selector also matches subclasses, so the sheet reaches TPanelNawigacji itself.
QString stylPanelu(bool wybrany, bool header)
{
    const QString tekst = wybrany ? QStringLiteral("yellow") : QStringLiteral("white");
    const QString ramka = header ? QStringLiteral("none") : QStringLiteral("1px inset #000050");
    return QStringLiteral("QLabel { background-color: rgb(0,0,128); color: %1; border: %2; }").arg(tekst, ramka);
}

}  // namespace

TPanelNawigacji::TPanelNawigacji(const QString& caption, bool header, QWidget* parent)
    : QLabel(caption, parent), header_(header)
{
    setAlignment(header ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    setStyleSheet(stylPanelu(false, header));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void TPanelNawigacji::ustawWybrany(bool wybrany)
{
    wybrany_ = wybrany;
    // setStyleSheet replaces the whole sheet, so the border part is rebuilt from header_ along
    // with the new text colour.
    setStyleSheet(stylPanelu(wybrany, header_));
}

void TPanelNawigacji::ustawPogrubiony(bool pogrubiony)
{
    QFont f = font();
    // najechano calls this for every label on each pointer entry; moving between two items changes
    // only two fonts, and the rest return here without a new layout or repaint.
    if (f.bold() == pogrubiony)
        return;
    f.setBold(pogrubiony);
    setFont(f);
}

void TPanelNawigacji::mousePressEvent(QMouseEvent* event)
{
    // The signal goes out on press, not release, and its slots finish before the base handler
    // runs, so a slot must not delete this label.
    if (event->button() == Qt::LeftButton)
        emit klikniety();
    QLabel::mousePressEvent(event);
}

void TPanelNawigacji::enterEvent(QEnterEvent* event)
{
    // No leave event is handled here: the bold text stays until the pointer enters another label
    // or ZdejmijPogrubienie is called.
    emit najechany();
    QLabel::enterEvent(event);
}

const QList<TPasekNawigacji::Kategoria>& TPasekNawigacji::Kategorie()
{
    // The leading and trailing spaces belong to the keys, since lookups and pozycjaWybrana use
    // these exact texts. " Ogólne" stands under both LABORATORIUM and USTAWIENIA, so an item is
    // identified only together with its header.
    static const QList<Kategoria> kategorie = {
        {"LABORATORIUM", {" Ogólne", " Personel", QStringLiteral(" Wyposażenie badawcze"), " Metody badawcze"}},
        {"KLIENT", {" Nowy", " Nowe zlecenie", " Nowy czynnik"}},
        {"USTAWIENIA",
         {QStringLiteral(" Ogólne"), " Etykieta WPB", QStringLiteral(" Karta pomiarów"),
          QStringLiteral(" Sprawozdanie z badań")}},
        {"PODSTAWY PRAWNE",
         {" Normy, procedury", " Czynniki szkodliwe (NDS)", " Podstawy normatywu",
          QStringLiteral(" Wymagania oświetleniowe")}},
        {"REJESTRY",
         {QStringLiteral(" Wyposażenia"), QStringLiteral(" Pracy wyposażenia  "), " Harmonogram kontroli WPB",
          QStringLiteral(" Zleceń"), QStringLiteral(" Próbek")}},
        {"BAZA DANYCH",
         {" Archiwizuj", QStringLiteral(" Przywróć"), " Napraw", " Spakuj", " Eksportuj", " Importuj"}},
        {"POMOC", {" O programie", " Do programu", " Do metod"}},
    };
    return kategorie;
}

TPasekNawigacji::TPasekNawigacji(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PasekNawigacji"));
    // A child widget does not paint its palette's Window colour by itself; without this the
    // navigation colour would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, KolorNawigacji);
    setPalette(p);
    setMouseTracking(true);

    auto* pasek = new QFrame(this);  // the strip whose colours a selected header takes
    pasek->setFixedWidth(4);
    pasek->setStyleSheet(QStringLiteral("background-color: rgb(0,0,128);"));
    auto* menu = new QVBoxLayout;
    menu->setContentsMargins(0, 0, 0, 0);
    menu->setSpacing(0);
    for (const auto& k : Kategorie()) {
        Grupa g;
        g.naglowek = new TPanelNawigacji(k.Naglowek, true, this);
        g.naglowek->setFixedHeight(k.Naglowek == QLatin1String("POMOC") ? 30 : 36);
        g.panel = new QFrame(this);
        g.panel->setFrameShape(QFrame::Panel);
        g.panel->setFrameShadow(QFrame::Sunken);
        auto* lista = new QVBoxLayout(g.panel);
        // The top and bottom margins are the 2 pixels that OtworzKategorie adds to the item
        // heights; margins, spacing and that formula must change together.
        lista->setContentsMargins(1, 1, 1, 1);
        lista->setSpacing(0);
        for (const QString& pozycja : k.Pozycje) {
            auto* item = new TPanelNawigacji(pozycja, false, g.panel);
            item->setFixedHeight(WysokoscPozycji);
            lista->addWidget(item);
            g.pozycje << item;
            connect(item, &TPanelNawigacji::klikniety, this,
                    [this, h = k.Naglowek, pozycja] { emit pozycjaWybrana(h, pozycja); });
            connect(item, &TPanelNawigacji::najechany, this, [this, item] { najechano(item); });
        }
        connect(g.naglowek, &TPanelNawigacji::klikniety, this, [this, h = k.Naglowek] { OtworzKategorie(h); });
        connect(g.naglowek, &TPanelNawigacji::najechany, this, [this, n = g.naglowek] { najechano(n); });
        menu->addWidget(g.naglowek);
        menu->addWidget(g.panel);
        grupy_ << g;
    }
    // The stretch takes up the height that closed panels give back, which keeps the connection
    // label at the foot.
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
    // Until this call the panels have no fixed height and would all appear open.
    ZamknijWszystkie();
}

TPanelNawigacji* TPasekNawigacji::Naglowek(const QString& naglowek) const
{
    for (const auto& g : grupy_)
        if (g.naglowek->text() == naglowek)
            return g.naglowek;
    return nullptr;
}

// Returns nullptr when either text has no exact match, spaces included.
TPanelNawigacji* TPasekNawigacji::Pozycja(const QString& naglowek, const QString& pozycja) const
{
    for (const auto& g : grupy_)
        if (g.naglowek->text() == naglowek)
            for (auto* p : g.pozycje)
                if (p->text() == pozycja)
                    return p;
    return nullptr;
}

QFrame* TPasekNawigacji::PanelPozycji(const QString& naglowek) const
{
    for (const auto& g : grupy_)
        if (g.naglowek->text() == naglowek)
            return g.panel;
    return nullptr;
}

// Opening one group closes the others in the same pass. Pressing the open header again leaves it
// open, and an unknown name closes everything. KLIENT with 3 items gets 2 + 26 * 3 = 80 pixels.
void TPasekNawigacji::OtworzKategorie(const QString& naglowek)
{
    for (const auto& g : grupy_) {
        const bool ten = g.naglowek->text() == naglowek;
        g.naglowek->ustawWybrany(ten);
        // An open panel is 2 pixels plus 26 per item high, a closed one 0.
        g.panel->setFixedHeight(ten ? 2 + WysokoscPozycji * int(g.pozycje.size()) : 0);
        g.panel->setVisible(ten);
    }
}

void TPasekNawigacji::ZamknijWszystkie()
{
    for (const auto& g : grupy_) {
        g.naglowek->ustawWybrany(false);
        g.panel->setFixedHeight(0);
        g.panel->setVisible(false);
    }
}

void TPasekNawigacji::ZdejmijPogrubienie()
{
    // No label equals nullptr, so every one returns to normal weight.
    najechano(nullptr);
}

void TPasekNawigacji::najechano(TPanelNawigacji* panel)
{
    for (const auto& g : grupy_) {
        g.naglowek->ustawPogrubiony(g.naglowek == panel);
        for (auto* p : g.pozycje)
            p->ustawPogrubiony(p == panel);
    }
}
