#include "shell/program_modules.h"

#include "core/data_module.h"
#include "core/record_conflict.h"
#include "domains/airborne/sample_rules.h"
#include "domains/description_copy_window.h"
#include "domains/physical/lighting/lighting_domain.h"
#include "domains/physical/noise/noise_domain.h"
#include "domains/physical/noise/noise_protocol.h"
#include "domains/physical/vibration/vibration_domain.h"
#include "domains/physical/vibration/whole_body_printouts.h"
#include "lab/equipment_actions.h"
#include "lab/lab_rules.h"
#include "lab/methods_actions.h"
#include "orders/order_chain_operations.h"
#include "orders/register_actions.h"
#include "orders/review_export.h"
#include "report/report_window.h"
#include "shell/database_items.h"
#include "shell/schema.h"

std::unique_ptr<DataModule> NewDataModule()
{
    InstallBusyCursor();
    auto dm = std::make_unique<DataModule>(programSchema());
    lab::InstallRules(*dm);
    domains::InstallSampleRules(*dm);
    return dm;
}

void InstallModules()
{
    lab::InstallMethodsWindows();
    lab::InstallEquipmentWindows();
    orders::InstallOperations();
    RegisterReview();
    orders::InstallRegisters();
    noise::InstallWindows();
    domains::InstallDescriptionCopy();
    noise::InstallPrintouts();
    vibration::InstallWindows();
    vibration::InstallPrintouts();
    lighting::installWindows();
    InstallDatabaseWindows();
    report::InstallWindows();
}
