/*
 * Builds the side navigation column from a static table of categories and shows the items of at
 * most one category at a time. Clicking a header shows its panel and hides the others, while
 * clicking an item emits itemChosen with that item's object name. Mouse entry, on headers and
 * items alike, ends in onHovered, which moves the bold font to the caption under the pointer. The
 * constructor fills groups_ once, and the lookups, the opening and closing and the width
 * calculation all walk that list.
 */
#include "shell/navigation_bar.h"

#include <QFontMetrics>
#include <algorithm>

#include <QFrame>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Selection changes only the text colour. The whole style is built each time because setStyleSheet
// replaces the previous sheet, which is also why an item remembers whether it is a header.
QString panelStyle(bool selected, bool header)
{
    const QString str = selected ? QStringLiteral("yellow") : QStringLiteral("white");
    const QString frame = header ? QStringLiteral("none") : QStringLiteral("1px inset #000050");
    return QStringLiteral("QLabel { background-color: rgb(0,0,128); color: %1; border: %2; }").arg(str, frame);
}

}  // namespace

NavigationItem::NavigationItem(const QString& caption, bool header, QWidget* parent)
    : QLabel(caption, parent), header_(header)
{
    setAlignment(header ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    setStyleSheet(panelStyle(false, header));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void NavigationItem::setSelected(bool selected)
{
    selected_ = selected;
    setStyleSheet(panelStyle(selected, header_));
}

void NavigationItem::setBoldFont(bool isBold)
{
    QFont f = font();
    // onHovered calls this for every caption on each mouse entry, so captions whose weight does
    // not change leave here without a new font being set.
    if (f.bold() == isBold)
        return;
    f.setBold(isBold);
    setFont(f);
}

// The signal goes out on the press, not on the release, and directly connected slots finish before
// QLabel sees the event.
void NavigationItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

// Only entry is reported here; a caption loses its bold when another one is entered or RemoveBold
// runs.
void NavigationItem::enterEvent(QEnterEvent* event)
{
    emit hovered();
    QLabel::enterEvent(event);
}

// The table is built on the first call and the returned reference stays valid from then on. The
// spaces around captions are part of the text that Pozycja compares.
const QList<NavigationBar::Category>& NavigationBar::Categories()
{
    // Each item's name is what the main window runs; its caption is only shown.
    static const QList<Category> categories = {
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
    return categories;
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TPasekNawigacji"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, NavigationColour);
    setPalette(p);
    setMouseTracking(true);

    auto* progress = new QFrame(this);  // the strip whose colours a selected header takes
    progress->setFixedWidth(4);
    progress->setStyleSheet(QStringLiteral("background-color: rgb(0,0,128);"));
    auto* menu = new QVBoxLayout;
    menu->setContentsMargins(0, 0, 0, 0);
    menu->setSpacing(0);
    for (const auto& k : Categories()) {
        Grupa g;
        g.heading = new NavigationItem(k.HeaderLines, true, this);
        g.heading->setFixedHeight(k.HeaderLines == QLatin1String("POMOC") ? 30 : 36);
        g.panel = new QFrame(this);
        g.panel->setFrameShape(QFrame::Panel);
        g.panel->setFrameShadow(QFrame::Sunken);
        auto* list = new QVBoxLayout(g.panel);
        list->setContentsMargins(1, 1, 1, 1);
        list->setSpacing(0);
        for (const auto& position : k.Items) {
            // Captions contain Polish letters and are decoded as UTF-8; the names are plain ASCII.
            auto* item = new NavigationItem(QString::fromUtf8(position.Podpis), false, g.panel);
            item->setObjectName(QString::fromLatin1(position.Nazwa));
            item->setFixedHeight(ItemHeight);
            list->addWidget(item);
            g.items << item;
            // The lambda keeps its own copy of the name, so renaming the widget later would not
            // change what is emitted.
            connect(item, &NavigationItem::clicked, this, [this, name = item->objectName()] { emit itemChosen(name); });
            connect(item, &NavigationItem::hovered, this, [this, item] { onHovered(item); });
        }
        connect(g.heading, &NavigationItem::clicked, this, [this, h = k.HeaderLines] { OpenCategory(h); });
        connect(g.heading, &NavigationItem::hovered, this, [this, n = g.heading] { onHovered(n); });
        menu->addWidget(g.heading);
        menu->addWidget(g.panel);
        // The list takes a copy, so the group has to be complete, items included, at this point.
        groups_ << g;
    }
    // The stretch takes up the height that closed panels give back and keeps the connection label
    // at the foot.
    menu->addStretch();
    connection_ = new QLabel(this);
    connection_->setObjectName(QStringLiteral("Label2"));
    connection_->setWordWrap(true);
    connection_->setStyleSheet(QStringLiteral("color: white;"));
    menu->addWidget(connection_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(progress);
    layout->addLayout(menu, 1);
    // Has to come after the loop, since it walks groups_; the bar therefore starts with every
    // category closed.
    CloseAll();
}

// The heading has to match exactly, including case; an unknown one gives nullptr, which callers
// have to expect.
NavigationItem* NavigationBar::HeaderLines(const QString& heading) const
{
    for (const auto& g : groups_)
        if (g.heading->text() == heading)
            return g.heading;
    return nullptr;
}

// Both texts have to match exactly: under "KLIENT" the caption " Nowy" is found, but "Nowy"
// without the leading space gives nullptr.
NavigationItem* NavigationBar::Pozycja(const QString& heading, const QString& position) const
{
    for (const auto& g : groups_)
        if (g.heading->text() == heading)
            for (auto* p : g.items)
                if (p->text() == position)
                    return p;
    return nullptr;
}

QFrame* NavigationBar::ItemPanel(const QString& heading) const
{
    for (const auto& g : groups_)
        if (g.heading->text() == heading)
            return g.panel;
    return nullptr;
}

// Opening one category closes the rest in the same pass. Calling it for the open category leaves
// it open, and an unknown heading closes them all. With six items, "BAZA DANYCH" gets a height of
// 2 + 26 * 6 = 158, where the 2 covers the panel layout's top and bottom margins.
void NavigationBar::OpenCategory(const QString& heading)
{
    for (const auto& g : groups_) {
        const bool isThis = g.heading->text() == heading;
        g.heading->setSelected(isThis);
        // An open panel is 2 pixels plus 26 per item high, a closed one 0.
        g.panel->setFixedHeight(isThis ? 2 + ItemHeight * int(g.items.size()) : 0);
        g.panel->setVisible(isThis);
    }
}

void NavigationBar::CloseAll()
{
    for (const auto& g : groups_) {
        g.heading->setSelected(false);
        g.panel->setFixedHeight(0);
        g.panel->setVisible(false);
    }
}

// Measures every caption in bold, because hovering makes it bold and it has to fit then too. Items
// of closed categories count as well, so the result does not depend on which one is open. A widest
// caption of 150 pixels gives 150 + 4 + 4 + 12 = 170.
int NavigationBar::CaptionWidth() const
{
    int widest = 0;
    for (const auto& g : groups_) {
        // Works on a copy, so the heading can be measured along with the items without being added
        // to the group.
        QList<NavigationItem*> panels = g.items;
        panels << g.heading;
        for (NavigationItem* p : panels) {
            QFont boldFont = p->font();
            boldFont.setBold(true);
            widest = std::max(widest, QFontMetrics(boldFont).horizontalAdvance(p->text()));
        }
    }
    // The strip at the left edge, the item panel's frame and the captions' margins.
    return widest + 4 + 2 * 2 + 12;
}

void NavigationBar::RemoveBold()
{
    // No caption equals nullptr, so every one of them goes back to normal weight.
    onHovered(nullptr);
}

// Sets the weight of all captions by comparison with `panel` instead of remembering the previous
// one, so at most one is bold afterwards, whether header or item.
void NavigationBar::onHovered(NavigationItem* panel)
{
    for (const auto& g : groups_) {
        g.heading->setBoldFont(g.heading == panel);
        for (auto* p : g.items)
            p->setBoldFont(p == panel);
    }
}
