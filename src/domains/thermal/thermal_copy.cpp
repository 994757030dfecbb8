/*
 * Describes the copy of activity rows between the three thermal domains as data: where rows come
 * from, which fields are carried over and what fills those the source does not have. The
 * description is built once, on the first call of thermalCopy, and every later call hands out the
 * same object, which openThermalCopy passes to the window.
 */
#include "domains/thermal/thermal_copy.h"

#include "core/domain_list.h"
#include "kit/forms/opener.h"

namespace thermal {

namespace {

using domains::CopyFill;
using domains::Placeholders;

// A readings list at the three heights: "RH" gives "RHG", "RHB", "RHK".
QStringList atHeights(const char* quantity)
{
    const QString q = QString::fromLatin1(quantity);
    return {q + QLatin1Char('G'), q + QLatin1Char('B'), q + QLatin1Char('K')};
}

// The same text in each of the lists.
Placeholders each(const QStringList& fields, const QString& text)
{
    Placeholders values;
    for (const QString& f : fields)
        values << std::pair{f, QVariant(text)};
    return values;
}

domains::ResultsCopySpec spec()
{
    domains::ResultsCopySpec s;
    s.name = QStringLiteral("TForm107");
    s.caption = QStringLiteral("Kopiuj wyniki dla oceny środowisk cieplnych");
    // Each tuple gives one source: the domain code, its workplaces table, its rows table and the
    // index name. The code also yields the displayed name through DomainName.
    for (const auto& [code, workplaces, rows, index] :
         {std::tuple{"MG", "MIKGOZLEC", "MIKGOWYNIKI", "MikGoZlecenie"},
          std::tuple{"MU", "MIKUMZLEC", "MIKUMWYNIKI", "MikUmZlecenie"},
          std::tuple{"MZ", "MIKZIZLEC", "MIKZIWYNIKI", "MikZiZlecenie"}}) {
        const QString c = QString::fromLatin1(code);
        s.sources << domains::CopySource{c, DomainName(c), QString::fromLatin1(workplaces), QString::fromLatin1(rows),
                                         QString::fromLatin1(index)};
    }
    s.targets = {{QStringLiteral("MG"), QStringLiteral("TMikGoWyniki")},
                 {QStringLiteral("MU"), QStringLiteral("TMikUmWyniki")},
                 {QStringLiteral("MZ"), QStringLiteral("TMikZiWyniki")}};
    // Carried over whatever the pair of domains; the fills below add what depends on it.
    s.copied = QStringList{QStringLiteral("OpisCzynnosci"), QStringLiteral("CzasEksp")} + atHeights("Ta") + atHeights("Tg");
    s.taskColumns = {kit::forms::GridColumn(QStringLiteral("OpisCzynnosci"), QStringLiteral("Opis czynności zawodowej"), 400),
                     kit::forms::GridColumn(QStringLiteral("Ta"), QStringLiteral("Temp. powietrza ta [st.C]"), 150)};
    s.taskFormats = {{QStringLiteral("Ta"), QStringLiteral("0.##")}};
    const QStringList tnw = atHeights("Tnw"), rh = atHeights("RH"), va = atHeights("Va");
    const QStringList climate = rh + va;
    // Humidity and air velocity a hot environment never measured: 50 % and still air.
    const Placeholders still = each(rh, QStringLiteral("50")) + each(va, QStringLiteral("0"));
    // Metabolizm enters an MZ row as 0 unless the source is MZ too, whose own value is copied.
    const std::pair<QString, QVariant> noRate{QStringLiteral("Metabolizm"), 0};
    // Each entry names the target, then the source, the fields taken over and the fixed values.
    // The nine entries cover every pair of the three codes, a domain with itself included. Rows of
    // MG pasted into MU, for example, get "50" in RHG, RHB and RHK and "0" in VaG, VaB and VaK,
    // while rows of MU pasted into MG get "0" in the three Tnw lists.
    s.fills = {
        {"MG", "MG", tnw, {}},
        {"MG", "MU", {}, each(tnw, QStringLiteral("0"))},
        {"MG", "MZ", {}, each(tnw, QStringLiteral("0"))},
        {"MU", "MG", {}, still},
        {"MU", "MU", climate, {}},
        {"MU", "MZ", climate, {}},
        {"MZ", "MG", {}, still + Placeholders{noRate}},
        {"MZ", "MU", climate, {noRate}},
        {"MZ", "MZ", climate + QStringList{QStringLiteral("Metabolizm")}, {}},
    };
    // A refused row stops the paste there: the rows before it stay, and the window stays open.
    s.refused = domains::ResultsCopySpec::Refused::Stop;
    return s;
}

}  // namespace

domains::ResultsCopySpec& thermalCopy()
{
    // Local, so DomainName is not called before the first use. The reference is not const: a
    // change made through it is seen by every later caller.
    static domains::ResultsCopySpec s = spec();
    return s;
}

void openThermalCopy()
{
    kit::forms::openModal(Form107, thermalCopy());
}

}  // namespace thermal
