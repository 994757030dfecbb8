// Tables of the test report's settings: general settings, descriptive points, the further point
// and one row of method sections per report domain.
#pragma once

#include "kit/db/table_def.h"

#include <QList>
#include <QVariant>
#include <optional>

namespace report {

QList<kit::db::TableDef> tables();

// A page margin stepped by 0.1 cm with the settings window's arrows: up while below 3.0, down
// while above 1.1. Each step is rounded to one decimal (ten steps of a binary 0.1 from 3.0 would
// leave 1.9999999999999996, which the report writes as 1133 twips, and twenty from 1.0 would pass
// 3.0, which the field refuses) and kept within the field's 1 to 3 cm. No step for an empty margin.
std::optional<double> marginStep(const QVariant& cm, bool up);

}  // namespace report
