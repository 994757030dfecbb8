/*
 * Keeps three process-wide lists of what the domains register, each entry carrying its domain code
 * and its place. The register functions all insert through one helper that keeps its list sorted,
 * so the readers copy the values out in order without sorting again. A reader returns a copy, so
 * registrations have to be made before it is called to show up in its result.
 */
#include "orders/register_sources.h"

#include "kit/error.h"

#include <algorithm>

namespace orders {

namespace {

template <typename T>
struct Placed {
    QString code;
    int place;
    T value;
};

// Inserts after every entry of a lower or the same place.
template <typename T>
void insertAt(QList<Placed<T>>& all, const QString& code, int place, const T& value, const QString& what)
{
    // Thrown before the insertion, so a refused duplicate leaves the list as it was.
    if (std::any_of(all.begin(), all.end(), [&](const Placed<T>& p) { return p.code == code; }))
        throw kit::Error(QStringLiteral("Dziedzina %1 rejestruje %2 dwa razy.").arg(code, what));
    // The search relies on the list being sorted already. With places 10, 20 and 20, a new 20 goes
    // to the end and a 15 goes between 10 and the first 20.
    const auto after =
        std::upper_bound(all.begin(), all.end(), place, [](int at, const Placed<T>& p) { return at < p.place; });
    all.insert(after, {code, place, value});
}

QList<Placed<RetestingBlock>>& retesting()
{
    static QList<Placed<RetestingBlock>> registered;
    return registered;
}

QList<Placed<QString>>& workplaces()
{
    static QList<Placed<QString>> registered;
    return registered;
}

QList<Placed<QList<SampleSource>>>& samples()
{
    static QList<Placed<QList<SampleSource>>> registered;
    return registered;
}

}  // namespace

void registerRetesting(const QString& code, const RetestingBlock& block)
{
    // Without multiples the bound is not checked, so the default 0 passes. With them 0.5 passes,
    // while 0 and 0.6 throw.
    if (!block.multiples.isEmpty() && !(block.twoYearsFrom > 0 && block.twoYearsFrom <= 0.5))
        throw kit::Error(
            QStringLiteral("Dziedzina %1 rejestruje dolną granicę pasma dwóch lat spoza (0; 0,5].").arg(code));
    insertAt(retesting(), code, block.place, block, QStringLiteral("terminy ponownych badań"));
}

void registerEquipmentWorkplaces(const QString& code, const QString& table, int place)
{
    insertAt(workplaces(), code, place, table, QStringLiteral("tabelę rejestru pracy wyposażenia"));
}

void registerSampleSources(const QString& code, const DomainSamples& domainSamples)
{
    insertAt(samples(), code, domainSamples.place, domainSamples.sources, QStringLiteral("tabele rejestru próbek"));
}

void clearRegisterSources()
{
    retesting().clear();
    workplaces().clear();
    samples().clear();
}

QList<DomainRetesting> retestingBlocks()
{
    QList<DomainRetesting> blocks;
    for (const auto& p : retesting())
        blocks.append({p.code, p.value});
    return blocks;
}

QStringList equipmentWorkplaceTables()
{
    QStringList tables;
    for (const auto& p : workplaces())
        tables << p.value;
    return tables;
}

QList<SampleSource> sampleSources()
{
    QList<SampleSource> sources;
    for (const auto& p : samples())
        sources += p.value;
    return sources;
}

}  // namespace orders
