// The measurement domains as modules: each registers itself once, from the shell's start-up,
// with what the shared families, the main window, the exchange, the registers and the checks of
// the report need of it. No family file names a domain; they ask this registry.
#pragma once

#include "core/results_exchange.h"
#include "domains/description_copy_rules.h"
#include "orders/order_chain_operations.h"
#include "orders/register_sources.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace domains {

struct DomainDescriptor;

// One domain as it registers. A domain whose windows are still to come gives its code alone:
// it takes part in the report and the exchange, and its results button opens nothing.
struct DomainModule {
    QString code;                                 // "DO"
    DomainDescriptor* descriptor = nullptr;       // its list and description windows
    std::function<void()> openList = {};          // the results button, a double-click on the scope grid
    std::function<void()> installPrintouts = {};  // fills the descriptor's print hooks
    // False for a domain whose test report is a document of its own (noise emitted to the
    // environment) or which has none (clothing insulation): the scope's test report has no
    // tables of it.
    bool inScopeReport = true;
    // What the scope line's report button tells in place of a report; empty: it prints the report.
    QString scopeReportNotice = {};
    // The tables its results exchange file carries; none: the domain takes no part in the exchange.
    exchange::DomainTables exchange = {};
    // Its block of the clients due for re-testing; none: never due.
    std::optional<orders::RetestingBlock> retesting = {};
    // Its workplace table's place in the union of the equipment work register; none: the work of
    // equipment in its tests is not listed there.
    std::optional<int> equipmentWorkPlace = {};
    // The tables its samples are recorded in for the samples register; none: it takes no samples.
    std::optional<orders::DomainSamples> samples = {};
    // Its part in the copy of workplace descriptions; none: no "Kopiuj opis" from the copy.
    std::optional<DescriptionCopy> descriptionCopy = {};
};

// A domain whose windows are still to come: its code alone.
DomainModule codeOnly(const QString& code);

// Registers a domain, with its exchange tables, re-testing block, registers' tables, part in the
// copy of descriptions and scope report notice in the registries of the layers that hold them; a
// code registered twice since the last clear is an error naming it.
void registerDomain(DomainModule module);
// Empties the registry and those it fills, so that the start-up can run again.
void clearDomainRegistry();

const QList<DomainModule>& registeredDomains();
// The module of a code compared exactly; nullptr for a code no domain registered.
const DomainModule* registeredDomain(const QString& code);
// The codes in the order of registration.
QStringList registeredCodes();

// Wires what the families take from every registered domain: its entry window for the main
// window's results button and the scope grid (those of no registered domain are forgotten), and
// its printouts.
void wireRegisteredDomains();

}  // namespace domains
