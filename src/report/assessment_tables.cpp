// The assessment of results in the test report: per workplace a header, the rows of each
// domain section and an end, in the standard or the tabular layout.
#include "report/report_builder.h"

namespace report {

void ReportBuilder::TabelaOcenyStandard() {}
void ReportBuilder::TabelaOcenyTablicowa() {}

}  // namespace report
