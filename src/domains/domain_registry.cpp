/*
 * Keeps the list of domains and hands the optional parts of each to the registries that use them.
 * registerDomain checks the code, passes the parts on and appends the module last.
 * wireRegisteredDomains walks the list as it stands, so it has to run after the registrations.
 */
#include "domains/domain_registry.h"

#include "core/action_registry.h"
#include "domains/domain_descriptor.h"
#include "kit/error.h"

#include <QStringList>
#include <algorithm>

namespace domains {

namespace {

QList<DomainModule>& modules()
{
    // Built on first use, so a registration does not depend on the order in which files initialise
    // their statics.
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
    // The three checks of the code come before anything is handed on, so a module they refuse
    // leaves the registries as they were.
    if (module.code.isEmpty())
        throw kit::Error(QStringLiteral("Dziedzina bez kodu nie może być zarejestrowana."));
    if (registeredDomain(module.code))
        throw kit::Error(QStringLiteral("Dziedzina ") + module.code + QStringLiteral(" jest zarejestrowana dwa razy."));
    if (module.descriptor && module.descriptor->code != module.code)
        throw kit::Error(QStringLiteral("Dziedzina ") + module.code + QStringLiteral(" rejestruje opis dziedziny ") +
                         module.descriptor->code + QLatin1Char('.'));
    if (!module.exchange.tables.isEmpty())
        exchange::registerDomainMap(module.code, module.exchange);
    if (module.retesting)
        orders::registerRetesting(module.code, *module.retesting);
    // The optional is tested for presence, so place 0 counts as a place. The table's name comes
    // from the first Workplace entry of the exchange tables, which such a module must therefore
    // have.
    if (module.equipmentWorkPlace) {
        const auto workplace =
            std::find_if(module.exchange.tables.cbegin(), module.exchange.tables.cend(),
                         [](const exchange::ExchangeTable& t) { return t.kind == exchange::Kind::Workplace; });
        if (workplace == module.exchange.tables.cend())
            throw kit::Error(QStringLiteral("Dziedzina ") + module.code +
                             QStringLiteral(" rejestruje rejestr pracy wyposażenia bez tabeli stanowisk."));
        orders::registerEquipmentWorkplaces(module.code, workplace->table, *module.equipmentWorkPlace);
    }
    if (module.samples)
        orders::registerSampleSources(module.code, *module.samples);
    if (module.descriptionCopy)
        registerDescriptionCopy(module.code, *module.descriptionCopy);
    if (!module.scopeReportNotice.isEmpty())
        orders::registerScopeReportNotice(module.code, module.scopeReportNotice);
    modules().append(std::move(module));
}

// Window entries are not dropped here; wireRegisteredDomains does that before it registers new
// ones.
void clearDomainRegistry()
{
    modules().clear();
    exchange::clearDomainMaps();
    orders::clearRegisterSources();
    clearDescriptionCopies();
    orders::clearScopeReportNotices();
}

const QList<DomainModule>& registeredDomains()
{
    return modules();
}

// The pointer leads into the list itself, so it must not be kept across a later registration or a
// clear.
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
