/*
 * Turns a domain code, the own-laboratory flag and the kind of view into one filled MethodLayout
 * value. The domain's entry supplies captions and units, and the view chooses between the short
 * and long row captions. The flag is applied last because it overrides the visibility the domain's
 * groups were given before it.
 */
#include "lab/method_layout.h"

#include "core/domain_list.h"

namespace {

const QString kPercent = QStringLiteral("w %");

// Visible and Budget stay false here, so a group that is merely filled remains hidden until the
// caller switches it on.
UncertaintyGroup group(const QString& title, const QString& row, const char* field1, const char* field2,
                       const QString& unit1, const QString& unit2)
{
    UncertaintyGroup g;
    g.Tytul = title;
    g.Wiersz1 = g.Wiersz2 = row;
    g.Pole1 = QString::fromLatin1(field1);
    g.Pole2 = QString::fromLatin1(field2);
    g.Unit1 = unit1;
    g.Unit2 = unit2;
    return g;
}

}  // namespace

MethodLayout MethodLayoutOf(const QString& code, const QVariant& ownLabUncertainty, MethodView view)
{
    // A blank entry stands in for a code that is not found, so the lines below read d without null
    // checks.
    static const DomainEntry unknown{};
    const DomainEntry* found = FindDomain(code);
    const DomainEntry& d = found ? *found : unknown;
    const bool editable = view == MethodView::Editor;
    const QString row = editable ? QStringLiteral("Standardowa") : QStringLiteral("Składowa standardowa");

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

    u.B = group(d.TitleB, row, "NiepewnoscBwProc", "NiepewnoscBwJedn", kPercent, d.UnitB);
    u.B.Visible = u.B.Budget = true;

    // Tested before TitleA, so an entry with noise levels never gets the ordinary A pair.
    if (d.ThirdPair == DomainEntry::Third::NoiseLevels) {
        // The noise levels' third pair stands in the A pair's place, without a budget.
        u.A = group(d.ThirdTitle, {}, "NiepewnoscRozszeLAMAX", "NiepewnoscRozszeLCPIK", QStringLiteral("dB"),
                    QStringLiteral("dB"));
        u.A.Wiersz1 = editable ? QStringLiteral("Stand. La,max") : QStringLiteral("Niep. stand. La,max");
        u.A.Wiersz2 = editable ? QStringLiteral("Stand. Lc,pik") : QStringLiteral("Niep. stand. Lc,pik");
        u.A.Visible = true;
    } else if (!d.TitleA.isEmpty()) {
        u.A = group(d.TitleA, row, "NiepewnoscAwProc", "NiepewnoscAwJedn", editable ? QStringLiteral(" w %") : kPercent,
                    d.UnitA);
        u.A.Visible = u.A.Budget = true;
    }
    // These are the same two method fields as in the noise pair. ThirdPair holds one value, so a
    // layout never shows them in both places.
    if (d.ThirdPair == DomainEntry::Third::Fibres) {
        u.FibresGroup = group(d.ThirdTitle, row, "NiepewnoscRozszeLAMAX", "NiepewnoscRozszeLCPIK", kPercent,
                              QStringLiteral("włókien"));
        u.FibresGroup.Visible = u.FibresGroup.Budget = true;
    }
    u.Wlasna = group({}, QStringLiteral("Składowa standardowa niepewności laboratorium"), "NiepWlasnaProc",
                     "NiepWlasnaJedn", kPercent, d.ResultUnit);
    u.Wlasna.Visible = true;

    // True hides the three domain groups with their budgets; false hides Wlasna alone and leaves A
    // and FibresGroup as the domain set them.
    if (!ownLabUncertainty.isNull()) {
        const bool own = ownLabUncertainty.toBool();
        u.Wlasna.Visible = own;
        for (UncertaintyGroup* g : {&u.B, &u.A, &u.FibresGroup})
            if (own)
                g->Visible = g->Budget = false;
    }
    return u;
}
