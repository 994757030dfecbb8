#include "core/action_registry.h"

#include <QHash>

namespace {

QHash<QString, Action>& akcje()
{
    static QHash<QString, Action> h;
    return h;
}

QHash<QString, Action>& oknaDziedzin()
{
    static QHash<QString, Action> h;
    return h;
}

bool uruchom(const QHash<QString, Action>& h, const QString& nazwa)
{
    const auto it = h.constFind(nazwa);
    if (it == h.constEnd() || !*it)
        return false;
    // A copy: the action may register or replace actions while it runs.
    const Action akcja = *it;
    akcja();
    return true;
}

}  // namespace

void RegisterAction(const QString& nazwa, Action akcja)
{
    akcje().insert(nazwa, std::move(akcja));
}

void RegisterDomainWindow(const QString& kod, Action akcja)
{
    oknaDziedzin().insert(kod, std::move(akcja));
}

void ClearDomainWindows()
{
    oknaDziedzin().clear();
}

bool RunAction(const QString& nazwa)
{
    return uruchom(akcje(), nazwa);
}

bool RunDomainWindow(const QString& kod)
{
    return uruchom(oknaDziedzin(), kod);
}

bool HasAction(const QString& nazwa)
{
    return static_cast<bool>(akcje().value(nazwa));
}

bool HasDomainWindow(const QString& kod)
{
    return static_cast<bool>(oknaDziedzin().value(kod));
}
