/*
 * Opens the method and the workplace dataset that a printout reads, remembers which shared
 * datasets it opened itself, and on destruction closes those and restores the current workplace.
 */
#include "domains/printouts/printout.h"

#include "core/data_module.h"

namespace domains::printouts {

int reportingMode()
{
    kit::db::Table& method = DataModule4->TMetodaWybrana;
    const bool wasOpen = method.isOpen();
    if (!wasOpen)
        method.open();
    const int mode = method.fieldByName(QStringLiteral("OblNiepRozsz")).asInteger();
    if (!wasOpen)
        method.close();
    return mode;
}

Printout::Printout(QObject* owner, const QString& objectName, const QString& workplaces)
    : PrintFrame(owner),
      workplaceSet_(DataModule4->DatasetNamed(workplaces)),
      workplaces_(workplaceSet_),
      method_(DataModule4->Database1, QStringLiteral("METODYBADLAB")),
      methodSource_(&method_),
      methodRow_(method_)
{
    setObjectName(objectName);
    mode_ = reportingMode();
    method_.setIndexFieldNames(QStringLiteral("NumerRec"));
    // The method follows the order's current scope line, so methodRow_ reads the method of that
    // line.
    method_.setMasterSource(&DataModule4->DSZakresZlecenia);
    method_.setMasterFields(QStringLiteral("NrMetody"));
    method_.open();
    openDataset(workplaceSet_);
    // Printing moves through the workplaces, so the current one is remembered by key; an empty
    // dataset leaves the key invalid.
    if (!workplaceSet_.isEmpty())
        currentWorkplace_ = workplaceSet_.value(QStringLiteral("NumerRec"));
}

Printout::~Printout()
{
    for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
        (*it)->close();
    method_.close();
    method_.setMasterSource(nullptr);
    // Comes after the closing: a dataset that was opened only for the printout has no row to
    // return to.
    if (workplaceSet_.isOpen() && currentWorkplace_.isValid())
        workplaceSet_.locate(QStringLiteral("NumerRec"), currentWorkplace_);
}

void Printout::openDataset(kit::db::Dataset& d)
{
    // A set opened elsewhere is not noted, so the destructor leaves it open.
    if (d.isOpen())
        return;
    d.open();
    opened_.push_back(&d);
}

}  // namespace domains::printouts
