#include "core/action_registry.h"

#include <QHash>

namespace {

QHash<QString, Akcja>& akcje()
{
    static QHash<QString, Akcja> h;
    return h;
}

QHash<QString, Akcja>& oknaDziedzin()
{
    static QHash<QString, Akcja> h;
    return h;
}

bool uruchom(const QHash<QString, Akcja>& h, const QString& nazwa)
{
    const auto it = h.constFind(nazwa);
    if (it == h.constEnd() || !*it)
        return false;
    // A copy: the action may register or replace actions while it runs.
    const Akcja akcja = *it;
    akcja();
    return true;
}

}  // namespace

void RejestrujAkcje(const QString& nazwa, Akcja akcja)
{
    akcje().insert(nazwa, std::move(akcja));
}

void RejestrujOknoDziedziny(const QString& kod, Akcja akcja)
{
    oknaDziedzin().insert(kod, std::move(akcja));
}

bool UruchomAkcje(const QString& nazwa)
{
    return uruchom(akcje(), nazwa);
}

bool UruchomOknoDziedziny(const QString& kod)
{
    return uruchom(oknaDziedzin(), kod);
}

bool MaAkcje(const QString& nazwa)
{
    return static_cast<bool>(akcje().value(nazwa));
}

bool MaOknoDziedziny(const QString& kod)
{
    return static_cast<bool>(oknaDziedzin().value(kod));
}
