// The results tables of the test report: the dispatcher over the report's domains and the
// builders of each domain's layouts.
#include "report/report_builder.h"

namespace report {

void ReportBuilder::TabeleWynikow() { LiczbaTabel = 0; }

}  // namespace report
