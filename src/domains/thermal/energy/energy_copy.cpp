#include "domains/thermal/energy/energy_copy.h"

#include "kit/forms/opener.h"

namespace thermal::energy {

namespace {

domains::ResultsCopySpec spec()
{
    domains::ResultsCopySpec s;
    s.name = QStringLiteral("TForm97");
    s.caption = QStringLiteral("Kopiuj wyniki dla oceny wydatku energetycznego");
    s.sources = {{QStringLiteral("WW"), QStringLiteral("Metodą wentylacji płuc"), QStringLiteral("WYDWPZLEC"),
                  QStringLiteral("WYDWPWYNIKI"), QStringLiteral("WydWPZlecenie")},
                 {QStringLiteral("WL"), QStringLiteral("Metoda tablicowa Lehmanna"), QStringLiteral("WYDMTZLEC"),
                  QStringLiteral("WYDMTWYNIKI"), QStringLiteral("WydMTZlecenie")}};
    s.targets = {{QStringLiteral("WW"), QStringLiteral("TWydWPWyniki")},
                 {QStringLiteral("WL"), QStringLiteral("TWydMTWyniki")}};
    s.copied = {QStringLiteral("OpisCzynnosci"), QStringLiteral("CzasEksp")};
    s.taskColumns = {
        kit::forms::GridColumn(QStringLiteral("OpisCzynnosci"), QStringLiteral("Opis czynności zawodowej"), 400),
        kit::forms::GridColumn(QStringLiteral("MWm"), QStringLiteral("Średnie tempo metabolizmu netto Mn [W/m2]"), 250)};
    s.taskFormats = {{QStringLiteral("MWm"), QStringLiteral("0.#")}};
    const QStringList rates{QStringLiteral("PozycjaCialaOpis"), QStringLiteral("PozycjaCialaM"),
                            QStringLiteral("GrupaMiesniOpis"), QStringLiteral("GrupaMiesniM")};
    // The readings of lung ventilation travel only between its own workplaces; a table-method row
    // from them gets a posture still to be chosen.
    s.fills = {
        {"WW", "WW", {QStringLiteral("Metab")}, {}},
        {"WW", "WL", {}, {{QStringLiteral("Metab"), QStringLiteral("0")}}},
        {"WL", "WW", {}, {{QStringLiteral("PozycjaCialaOpis"), QStringLiteral("Wprowadz")}, {QStringLiteral("PozycjaCialaM"), 0}}},
        {"WL", "WL", rates, {}},
    };
    // A refused row stops the paste there: the rows before it stay, and the window stays open.
    s.refused = domains::ResultsCopySpec::Refused::Stop;
    return s;
}

}  // namespace

domains::ResultsCopySpec& energyCopy()
{
    static domains::ResultsCopySpec s = spec();
    return s;
}

void openEnergyCopy()
{
    kit::forms::openModal(Form97, energyCopy());
}

}  // namespace thermal::energy
