/*
 * Keeps two separate tables, one for named actions and one for domain windows, and runs both
 * through the same lookup. Each table is a function-local static, created on first use, so
 * registration works even during static initialisation.
 */
#include "core/action_registry.h"

#include <QHash>

namespace {

QHash<QString, Action>& actions()
{
    static QHash<QString, Action> h;
    return h;
}

QHash<QString, Action>& domainWindows()
{
    static QHash<QString, Action> h;
    return h;
}

bool run(const QHash<QString, Action>& h, const QString& name)
{
    const auto it = h.constFind(name);
    if (it == h.constEnd() || !*it)
        return false;
    // A copy: the action may register or replace actions while it runs.
    const Action action = *it;
    action();
    return true;
}

}  // namespace

void RegisterAction(const QString& name, Action action)
{
    // A repeated name replaces the earlier action; an empty action is stored but counts as absent.
    actions().insert(name, std::move(action));
}

void RegisterDomainWindow(const QString& code, Action action)
{
    domainWindows().insert(code, std::move(action));
}

void ClearDomainWindows()
{
    domainWindows().clear();
}

bool RunAction(const QString& name)
{
    return run(actions(), name);
}

bool RunDomainWindow(const QString& code)
{
    return run(domainWindows(), code);
}

bool HasAction(const QString& name)
{
    return static_cast<bool>(actions().value(name));
}

bool HasDomainWindow(const QString& code)
{
    return static_cast<bool>(domainWindows().value(code));
}
