#include "lab/equipment_table_printout.h"

#include "kit/print/report.h"
#include "kit/text/numbers.h"
#include "lab/equipment_queries.h"

using kit::print::Band;
using kit::print::BandType;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kWiersz = 4;  // one heading line

QFont czcionka(int rozmiar, bool pogrubiona = false)
{
    QFont f(QStringLiteral("Arial"), rozmiar);
    f.setBold(pogrubiona);
    return f;
}

}  // namespace

EquipmentTablePrintout::EquipmentTablePrintout(QObject* owner) : PrintFrame(owner) {}

Band& EquipmentTablePrintout::ArrangeTables(const QString& tytulRaportu, const QString& tytul,
                                         const QList<PrintoutColumn>& kolumny, const QList<ColumnGroup>& grupy,
                                         kit::print::RecordSource& zrodlo, const QString& legenda)
{
    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Landscape);
    QuickRep1.reportTitle = tytulRaportu;
    QuickRep1.font = czcionka(8);
    QuickRep1.beforePrint = [this] { lp_ = 0; };
    const double szerokoscStrony = QuickRep1.page.printable().width() / 10.0;

    Band& tytulu = QuickRep1.band(BandType::Title, mm(10));
    tytulu.addLabel(mmRect(0, 1, szerokoscStrony, 7), tytul)
        .setName(QStringLiteral("Tytul"))
        .setFont(czcionka(12, true))
        .setAlignment(Qt::AlignHCenter);

    // Where each column starts, and whether it stands under a common heading.
    QList<double> od;
    double x = 0;
    for (const auto& k : kolumny) {
        od << x;
        x += k.Szerokosc;
    }
    QList<bool> wGrupie(kolumny.size(), false);
    for (const auto& g : grupy)
        for (int i = g.Od; i < g.Od + g.Ile && i < kolumny.size(); ++i)
            wGrupie[i] = true;
    qsizetype liniiGrup = 0;
    for (const auto& g : grupy)
        liniiGrup = qMax(liniiGrup, g.Tytul.count(QLatin1Char('\n')) + 1);
    const double wysokoscGrup = liniiGrup * kWiersz + 0.5;
    qsizetype linie = 1;
    for (int i = 0; i < kolumny.size(); ++i)
        linie = qMax(linie, kolumny[i].HeaderLines.size() + (wGrupie[i] ? liniiGrup : 0));
    const double wysokosc = linie * kWiersz + 1;

    Band& naglowek = QuickRep1.band(BandType::ColumnHeader, mm(wysokosc));
    for (const auto& g : grupy) {
        double szer = 0;
        for (int i = g.Od; i < g.Od + g.Ile; ++i)
            szer += kolumny[i].Szerokosc;
        naglowek.addFrame(mmRect(od[g.Od], 0, szer, wysokoscGrup));
        naglowek.addLabel(mmRect(od[g.Od] + 0.5, 0.3, szer - 1, wysokoscGrup - 0.5), g.Tytul)
            .setFont(czcionka(8, true))
            .setAlignment(Qt::AlignHCenter);
    }
    for (int i = 0; i < kolumny.size(); ++i) {
        const double gora = wGrupie[i] ? wysokoscGrup : 0;
        naglowek.addFrame(mmRect(od[i], gora, kolumny[i].Szerokosc, wysokosc - gora));
        naglowek.addLabel(mmRect(od[i] + 0.5, gora + 0.3, kolumny[i].Szerokosc - 1, wysokosc - gora - 0.6),
                          kolumny[i].HeaderLines.join(QLatin1Char('\n')))
            .setFont(czcionka(8, true))
            .setAlignment(Qt::AlignHCenter);
    }

    auto& szczegoly = QuickRep1.detail(&zrodlo, mm(5));
    for (int i = 0; i < kolumny.size(); ++i) {
        const auto& k = kolumny[i];
        szczegoly.addFrame(mmRect(od[i], 0, k.Szerokosc, 5)).setFitBandHeight();
        const QRect r = mmRect(od[i] + 0.7, 0.6, k.Szerokosc - 1.4, 4);
        if (k.Pole.isEmpty())
            szczegoly.addLabel(r, {}).setName(QStringLiteral("Lp")).setAlignment(Qt::AlignHCenter);
        else
            szczegoly.addField(r, k.Pole).setName(k.Pole).setFormat(k.Format.value_or(kit::print::FieldFormat::display())).setAlignment(k.TextAlignment).setStretch();
    }
    szczegoly.beforePrint = [this](Band& b) {
        b.item(QStringLiteral("Lp")).setText(QString::number(++lp_));
        return true;
    };

    Band& stopka = QuickRep1.band(BandType::PageFooter, mm(legenda.isEmpty() ? 7 : 11));
    double y = 1;
    if (!legenda.isEmpty()) {
        stopka.addLabel(mmRect(0, y, szerokoscStrony, 4), legenda).setName(QStringLiteral("Legenda")).setFont(czcionka(7));
        y += 4;
    }
    stopka.addSystem(mmRect(szerokoscStrony - 40, y, 40, 5), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
    return tytulu;
}

kit::print::FieldFormat FlagFormatX()
{
    return kit::print::FieldFormat::custom(
        [](const QVariant& v) { return !v.isNull() && v.toBool() ? QStringLiteral("X") : QString(); });
}

kit::print::FieldFormat DateFormat()
{
    return kit::print::FieldFormat::custom([](const QVariant& v) { return kit::text::formatDate(DateFromValue(v)); });
}
