// What the windows of the personal and direct-reading airborne domains (PD, CD, GT) share: the
// boxes of their description windows, the wording of their two assessment tables, and the
// values their results windows read from and write to the records.
#pragma once

#include "domains/airborne/sampling_calc.h"
#include "domains/domain_descriptor.h"
#include "domains/results_window.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace kit::db {
class Dataset;
class Field;
}  // namespace kit::db

namespace airborne {

// The dust domains' boxes after those: the dust kind with its "..." (`pick`) and the inhalable
// and respirable limits, each caption given with the unit the limit is in.
QList<domains::DescriptionBox> dustKindBoxes(std::function<void()> pick, const QString& inhalable,
                                             const QString& respirable, const QString& respirableUnit);

// The "..." of "Rodzaj czynnika (pyłu)": the limit list `TForm4` filtered to dusts; "Zamknij"
// copies the chosen agent's name and limits into the workplace being described in `d`'s
// description window, without saving it.
void pickDustKind(const domains::DomainDescriptor& d);

// The first columns of the lists: the workplace, the place of the measurements and both dates.
QList<kit::forms::GridColumn> workplaceListColumns(int width);

// The list columns of a workplace assessed by geometric means (GT, CS): the 8-hour index with its
// uncertainty, multiple and limits, the two highest short-term values with their multiples.
QList<kit::forms::GridColumn> geometricMeanListColumns();
// The summary lines of the two highest short-term values, "X1 (15)=" and "X2 (15)=".
QList<domains::SummaryLine> highestShortTermLines();

// The headings of the 8-hour and the short-term tables ("Ocena zgodności warunków pracy z NDS",
// "... z NDSCh") and the question before a row of one is deleted.
QString assessmentTitle(bool shortTerm);
QString deleteRowQuestion(bool shortTerm);

// A number field as the calculations read it: empty stays empty.
std::optional<double> optionalNumber(const kit::db::Field& f);
std::optional<bool> optionalFlag(const kit::db::Field& f);
// A result as the record stores it: none is an empty field.
QVariant stored(const std::optional<double>& v);
QVariant stored(const std::optional<QString>& v);
// The workplace fields of a series' 8-hour index: `Te`, `Cw`, `UCw`, `KCw` with the series'
// suffix ("C", "R").
QList<std::pair<QString, QVariant>> indexValues(const ExposureIndex& index, const QString& suffix);

}  // namespace airborne
