#include "orders/register_printout.h"

namespace orders {

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kWiersz = 4.5;  // one line of the 8-point text

}  // namespace

RegisterPrintout::RegisterPrintout(QObject* owner, const QString& tytulRaportu, kit::print::Orientation orientacja)
    : PrintFrame(owner)
{
    QuickRep1.page = kit::print::PageSetup::a4(orientacja);
    QuickRep1.reportTitle = tytulRaportu;
    QuickRep1.font = Czcionka(8);
    QuickRep1.beforePrint = [this] { lp_ = 1; };

    Band& stopka = QuickRep1.band(BandType::PageFooter, mm(8));
    stopka.addSystem(mmRect(Szerokosc() - 40, 2, 40, 5), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
}

QFont RegisterPrintout::Czcionka(int rozmiar, bool pogrubiona, bool kursywa)
{
    QFont f(QStringLiteral("Arial"), rozmiar);
    f.setBold(pogrubiona);
    f.setItalic(kursywa);
    return f;
}

double RegisterPrintout::Szerokosc() const
{
    return QuickRep1.page.printable().width() / 10.0;
}

Band& RegisterPrintout::Tytul(const QString& tekst)
{
    Band& tytul = QuickRep1.band(BandType::Title, mm(10));
    tytul.addLabel(mmRect(0, 1, Szerokosc(), 7), tekst)
        .setName(QStringLiteral("Tytul"))
        .setFont(Czcionka(12, true))
        .setAlignment(Qt::AlignHCenter);
    return tytul;
}

kit::print::DataBand& RegisterPrintout::Columns(const QList<PrintColumn>& kolumny, kit::print::RecordSource& zrodlo)
{
    bool dwieLinie = false;
    for (const auto& k : kolumny)
        dwieLinie = dwieLinie || !k.Header2.isEmpty();
    Band& naglowki = QuickRep1.band(BandType::ColumnHeader, mm(dwieLinie ? 2 * kWiersz + 2 : kWiersz + 2));
    const QFont pogrubiona = Czcionka(8, true);
    for (const auto& k : kolumny) {
        naglowki.addLabel(mmRect(k.Od, 1, k.Szerokosc, kWiersz), k.HeaderLines).setFont(pogrubiona).setAlignment(k.TextAlignment);
        if (!k.Header2.isEmpty())
            naglowki.addLabel(mmRect(k.Od, 1 + kWiersz, k.Szerokosc, kWiersz), k.Header2)
                .setFont(pogrubiona)
                .setAlignment(k.TextAlignment);
    }
    naglowki.addHorizontalLine(0, naglowki.height - mm(0.5), mm(Szerokosc()));

    int linie = 1;
    for (const auto& k : kolumny)
        linie = std::max(linie, k.Lines);
    auto& szczegoly = QuickRep1.detail(&zrodlo, mm(linie * kWiersz + 1));
    for (const auto& k : kolumny) {
        const QRect r = mmRect(k.Od, 0.5, k.Szerokosc, (k.Lines > 0 ? k.Lines : 1) * kWiersz);
        if (k.Pole.isEmpty()) {
            szczegoly.addLabel(r, QString()).setName(QStringLiteral("Lp")).setAlignment(k.TextAlignment);
            continue;
        }
        auto& pole = szczegoly.addField(r, k.Pole).setName(k.Pole).setFormat(k.Format).setAlignment(k.TextAlignment);
        if (k.Lines == 0)
            pole.setStretch();
        else if (k.Lines > 1)
            pole.setWordWrap();
    }
    szczegoly.beforePrint = [this](Band& b) {
        b.item(QStringLiteral("Lp")).setText(QString::number(lp_++));
        return true;
    };
    return szczegoly;
}

}  // namespace orders
