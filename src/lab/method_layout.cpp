#include "lab/method_layout.h"

#include "core/domain_list.h"

namespace {

const QString kProcent = QStringLiteral("w %");

UncertaintyGroup grupa(const QString& tytul, const QString& wiersz, const char* pole1, const char* pole2,
                        const QString& jednostka1, const QString& jednostka2)
{
    UncertaintyGroup g;
    g.Tytul = tytul;
    g.Wiersz1 = g.Wiersz2 = wiersz;
    g.Pole1 = QString::fromLatin1(pole1);
    g.Pole2 = QString::fromLatin1(pole2);
    g.Unit1 = jednostka1;
    g.Unit2 = jednostka2;
    return g;
}

}  // namespace

MethodLayout MethodLayoutOf(const QString& kod, const QVariant& niepWlasnaLab, MethodView widok)
{
    static const DomainEntry nieznana{};
    const DomainEntry* znaleziona = FindDomain(kod);
    const DomainEntry& d = znaleziona ? *znaleziona : nieznana;
    const bool edytor = widok == MethodView::Editor;
    const QString wiersz = edytor ? QStringLiteral("Standardowa") : QStringLiteral("Składowa standardowa");

    MethodLayout u;
    u.DomainName = d.Nazwa;
    u.Compound = d.Compound;
    u.UsesMultiples = d.UsesMultiples;
    u.Przelicznik = !d.ConverterTitle.isEmpty();
    u.ConverterTitle = d.ConverterTitle;
    u.LimitComputation = d.LimitRule;
    u.Ireq = d.Ireq;
    u.LimitUnit = d.LimitUnit;
    u.ResultUnit = d.ResultUnit;
    u.WynikMiejscTitle = d.WynikMiejscTitle;

    u.B = grupa(d.TitleB, wiersz, "NiepewnoscBwProc", "NiepewnoscBwJedn", kProcent, d.UnitB);
    u.B.Visible = u.B.Budget = true;

    if (d.ThirdPair == DomainEntry::Third::NoiseLevels) {
        // The noise levels' third pair stands in the A pair's place, without a budget.
        u.A = grupa(d.ThirdTitle, {}, "NiepewnoscRozszeLAMAX", "NiepewnoscRozszeLCPIK", QStringLiteral("dB"),
                    QStringLiteral("dB"));
        u.A.Wiersz1 = edytor ? QStringLiteral("Stand. La,max") : QStringLiteral("Niep. stand. La,max");
        u.A.Wiersz2 = edytor ? QStringLiteral("Stand. Lc,pik") : QStringLiteral("Niep. stand. Lc,pik");
        u.A.Visible = true;
    } else if (!d.TitleA.isEmpty()) {
        u.A = grupa(d.TitleA, wiersz, "NiepewnoscAwProc", "NiepewnoscAwJedn", edytor ? QStringLiteral(" w %") : kProcent,
                    d.UnitA);
        u.A.Visible = u.A.Budget = true;
    }
    if (d.ThirdPair == DomainEntry::Third::Fibres) {
        u.FibresGroup = grupa(d.ThirdTitle, wiersz, "NiepewnoscRozszeLAMAX", "NiepewnoscRozszeLCPIK", kProcent,
                         QStringLiteral("włókien"));
        u.FibresGroup.Visible = u.FibresGroup.Budget = true;
    }
    u.Wlasna = grupa({}, QStringLiteral("Składowa standardowa niepewności laboratorium"), "NiepWlasnaProc",
                     "NiepWlasnaJedn", kProcent, d.ResultUnit);
    u.Wlasna.Visible = true;

    if (!niepWlasnaLab.isNull()) {
        const bool wlasna = niepWlasnaLab.toBool();
        u.Wlasna.Visible = wlasna;
        for (UncertaintyGroup* g : {&u.B, &u.A, &u.FibresGroup})
            if (wlasna)
                g->Visible = g->Budget = false;
    }
    return u;
}
