/*
 * Puts the program together from its separate areas: one function creates the data module with its
 * schema and rules, the others fill the domain registry and install windows, operations and
 * reports. InstallModules() is the wider entry point and calls InstallDomains() itself; the data
 * module is created separately by NewDataModule().
 */
#include "shell/program_modules.h"

#include "core/data_module.h"
#include "core/record_conflict.h"
#include "domains/airborne/chemical/direct_reading_domain.h"
#include "domains/airborne/chemical/personal_chemical_domain.h"
#include "domains/airborne/chemical/stationary_chemical_domain.h"
#include "domains/airborne/dust/personal_dust_domain.h"
#include "domains/airborne/dust/stationary_dust_domain.h"
#include "domains/airborne/fibres/fibres_domain.h"
#include "domains/airborne/sample_rules.h"
#include "domains/domain_registry.h"
#include "domains/physical/emission/emission_domain.h"
#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/noise/noise_domain.h"
#include "domains/physical/vibration/vibration_domain.h"
#include "domains/thermal/clothing/clothing_domain.h"
#include "domains/thermal/cold/cold_domain.h"
#include "domains/thermal/energy/energy_domain.h"
#include "domains/thermal/hot/hot_domain.h"
#include "domains/thermal/moderate/moderate_domain.h"
#include "lab/equipment_actions.h"
#include "lab/lab_rules.h"
#include "lab/methods_actions.h"
#include "orders/order_chain_operations.h"
#include "orders/register_actions.h"
#include "orders/review_export.h"
#include "report/report_rows.h"
#include "report/report_window.h"
#include "report/results_tables.h"
#include "shell/database_items.h"
#include "shell/schema.h"

// Both sets of rules are attached before the module is handed out, so the caller, who becomes its
// owner, does not see it without them.
std::unique_ptr<DataModule> NewDataModule()
{
    InstallBusyCursor();
    auto dm = std::make_unique<DataModule>(programSchema());
    lab::InstallRules(*dm);
    domains::InstallSampleRules(*dm);
    return dm;
}

void InstallDomains()
{
    // Starting from an empty registry keeps a repeated call from adding to the entries of an
    // earlier one.
    domains::clearDomainRegistry();
    domains::registerDomain(noise::hsModule());
    domains::registerDomain(noise::hwModule());
    domains::registerDomain(vibration::wholeBodyModule());
    domains::registerDomain(vibration::handArmModule());
    domains::registerDomain(lighting::workplaceLightingModule());
    domains::registerDomain(lighting::emergencyLightingModule());
    domains::registerDomain(emission::hzModule());
    domains::registerDomain(personal_dust::pdModule());
    domains::registerDomain(personal_chemical::cdModule());
    domains::registerDomain(direct_reading::gtModule());
    domains::registerDomain(stationary_chemical::csModule());
    domains::registerDomain(fibres::pwModule());
    domains::registerDomain(stationary_dust::psModule());
    domains::registerDomain(thermal::hot::mgModule());
    domains::registerDomain(thermal::cold::mzModule());
    domains::registerDomain(thermal::moderate::muModule());
    domains::registerDomain(thermal::energy::wwModule());
    domains::registerDomain(thermal::energy::wlModule());
    domains::registerDomain(thermal::clothing::icModule());
    // Works on what is registered so far, so a new domain has to be added above this line.
    domains::wireRegisteredDomains();
    report::InstallReportFamilies();
    // Takes the finished list of domains and follows the installing of report families; a domain
    // registered later would not be covered by this check.
    report::checkReportTables(domains::registeredDomains());
}

void InstallModules()
{
    lab::InstallMethodsWindows();
    lab::InstallEquipmentWindows();
    orders::InstallOperations();
    RegisterReview();
    orders::InstallRegisters();
    // Also fills the registry, so a caller of InstallModules() need not call it separately.
    InstallDomains();
    lighting::installRequirementsEditor();
    InstallDatabaseWindows();
    report::InstallWindows();
}
