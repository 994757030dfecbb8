/*
 * Holds the metabolic rates, in W/m2, of postures and of kinds of work, with helpers that find an
 * entry by its text and move a rate by 1. The tables are built at the first call and then shared
 * by reference, so an index stays valid while the program runs. The step helpers do not consult
 * the tables, so a stepped rate need not match an entry.
 */
#include "domains/thermal/energy/metabolic_rate_tables.h"

namespace thermal::energy {

// entryIndex compares texts exactly, so evening out the spacing would stop descriptions already
// stored from being found. PozycjaCialaOpis holds 64 characters, and the entries for carrying a
// load use all 64, so a longer text would not fit.
const std::vector<RateEntry>& postureTable()
{
    // The texts keep their irregular spacing around ":".
    static const std::vector<RateEntry> table{
        {QStringLiteral("siedząca"), 10},
        {QStringLiteral("klęcząca"), 20},
        {QStringLiteral("kuczna"), 20},
        {QStringLiteral("stojąca"), 25},
        {QStringLiteral("stojąca pochylona"), 30},
        {QStringLiteral("chodzenie po poziomej drodze z prędkością : 2 km/godz"), 61},
        {QStringLiteral("chodzenie po poziomej drodze z prędkością 3 km/godz"), 92},
        {QStringLiteral("chodzenie po poziomej drodze z prędkością : 4 km/godz"), 122},
        {QStringLiteral("chodzenie po poziomej drodze z prędkością :5 km/godz"), 153},
        {QStringLiteral("chodzenie pod górę z prędkością 2 km/godz pod kątem 5 st."), 117},
        {QStringLiteral("chodzenie pod górę z prędkością 2 km/godz pod kątem 10 st."), 200},
        {QStringLiteral("chodzenie pod górę z prędkością 3 km/godz pod kątem 5 st."), 175},
        {QStringLiteral("chodzenie pod górę z prędkością 3 km/godz pod kątem 10 st."), 300},
        {QStringLiteral("chodzenie pod górę z prędkością 4 km/godz pod kątem 5 st."), 233},
        {QStringLiteral("chodzenie pod górę z prędkością 4 km/godz pod kątem 10 st."), 400},
        {QStringLiteral("chodzenie pod górę z prędkością 5 km/godz pod kątem 5 st."), 292},
        {QStringLiteral("chodzenie pod górę z prędkością 5 km/godz pod kątem 10 st."), 500},
        {QStringLiteral("marsz w dół z prędkością 5 km/godz przy spadku 5 st."), 83},
        {QStringLiteral("marsz w dół z prędkością 5 km/godz przy spadku 10 st."), 69},
        {QStringLiteral("wchodzenie po schodach (60 schodów / min)"), 297},
        {QStringLiteral("wchodzenie po schodach (80 schodów / min)"), 396},
        {QStringLiteral("schodzenie po schodach (80 schodów / min)"), 110},
        {QStringLiteral("noszenie ciężaru 10 kg po poziomej drodze z prędkością 4 km/godz"), 139},
        {QStringLiteral("noszenie ciężaru 30 kg po poziomej drodze z prędkością 4 km/godz"), 206},
        {QStringLiteral("noszenie ciężaru 50 kg po poziomej drodze z prędkością 4 km/godz"), 316},
    };
    return table;
}

// Grouped by the part of the body and not sorted by rate: 40 stands before 35. "brak" is a real
// entry with rate 0, unlike a rate not entered.
const std::vector<RateEntry>& workKindTable()
{
    static const std::vector<RateEntry> table{
        {QStringLiteral("brak"), 0},
        {QStringLiteral("praca rąk - lekka"), 15},
        {QStringLiteral("praca rąk - średnia"), 30},
        {QStringLiteral("praca rąk - ciężka"), 40},
        {QStringLiteral("praca jednym ramieniem - lekka"), 35},
        {QStringLiteral("praca jednym ramieniem - średnia"), 55},
        {QStringLiteral("praca jednym ramieniem - ciężka"), 75},
        {QStringLiteral("praca dwoma ramionami - lekka"), 65},
        {QStringLiteral("praca dwoma ramionami - średnia"), 85},
        {QStringLiteral("praca dwoma ramionami - ciężka"), 105},
        {QStringLiteral("praca tułowiem - lekka"), 125},
        {QStringLiteral("praca tułowiem - średnia"), 190},
        {QStringLiteral("praca tułowiem - ciężka"), 280},
        {QStringLiteral("praca tułowiem - bardzo ciężka"), 390},
    };
    return table;
}

// Searches from the start and returns the first exact match. A text that is not in the table gives
// no index, which must be kept apart from 0, the valid index of the first entry.
std::optional<int> entryIndex(const std::vector<RateEntry>& table, const QString& text)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].text == text)
            return static_cast<int>(i);
    return std::nullopt;
}

// A missing rate counts as 0, so the first step gives 1, and 25 becomes 26. There is no upper
// limit.
double stepUp(std::optional<double> mm)
{
    return mm.value_or(0.0) + 1.0;
}

std::optional<double> stepDown(std::optional<double> mm)
{
    // Steps only from 1 upwards, so the result does not fall below 0: 1 becomes 0, while 0.5 stays
    // 0.5. A missing rate stays missing here, although stepUp would start it from 0.
    if (mm && *mm >= 1.0)
        return *mm - 1.0;
    return mm;
}

}  // namespace thermal::energy
