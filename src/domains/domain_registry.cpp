#include "domains/domain_registry.h"

#include "core/action_registry.h"
#include "domains/domain_descriptor.h"
#include "kit/error.h"

#include <QStringList>

namespace domains {

namespace {

QList<DomainModule>& modules()
{
    static QList<DomainModule> m;
    return m;
}

}  // namespace

DomainModule codeOnly(const QString& code)
{
    DomainModule m;
    m.code = code;
    return m;
}

void registerDomain(DomainModule module)
{
    if (module.code.isEmpty())
        throw kit::Error(QStringLiteral("Dziedzina bez kodu nie może być zarejestrowana."));
    if (registeredDomain(module.code))
        throw kit::Error(QStringLiteral("Dziedzina ") + module.code + QStringLiteral(" jest zarejestrowana dwa razy."));
    if (module.descriptor && module.descriptor->code != module.code)
        throw kit::Error(QStringLiteral("Dziedzina ") + module.code + QStringLiteral(" rejestruje opis dziedziny ") +
                         module.descriptor->code + QLatin1Char('.'));
    modules().append(std::move(module));
}

void clearDomainRegistry()
{
    modules().clear();
}

const QList<DomainModule>& registeredDomains()
{
    return modules();
}

const DomainModule* registeredDomain(const QString& code)
{
    for (const DomainModule& m : modules())
        if (m.code == code)
            return &m;
    return nullptr;
}

QStringList registeredCodes()
{
    QStringList codes;
    for (const DomainModule& m : modules())
        codes << m.code;
    return codes;
}

void wireRegisteredDomains()
{
    ClearDomainWindows();
    for (const DomainModule& m : modules()) {
        if (m.openList)
            RegisterDomainWindow(m.code, m.openList);
        if (m.installPrintouts)
            m.installPrintouts();
    }
}

}  // namespace domains
