/*
 * Supplies the airborne windows with boxes, columns, captions and conversions, and runs the choice
 * of a dust kind from the limit list. Most functions only build descriptions from field names;
 * `pickDustKind` is the one that changes data, borrowing the shared limits table and the global
 * `Form4` and giving both back at the end. The conversions pass values between records and
 * calculations so that an empty field stays distinct from zero in both directions.
 */
#include "domains/airborne/airborne_windows.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/db/dataset.h"
#include "kit/db/filter.h"
#include "kit/forms/opener.h"
#include "lab/limit_list_window.h"

#include <QPushButton>

namespace airborne {

QList<domains::DescriptionBox> dustKindBoxes(std::function<void()> pick, const QString& inhalable,
                                             const QString& respirable, const QString& respirableUnit)
{
    domains::DescriptionBox kind;
    kind.caption = QStringLiteral("Rodzaj czynnika (pyłu)");
    kind.field = QStringLiteral("PylRodzaj");
    kind.captionAbove = true;
    kind.pick = std::move(pick);
    kind.pickHint = QStringLiteral("Wprowadź rodzaj czynnika (pyłu)");
    domains::DescriptionBox c;
    c.caption = inhalable;
    c.field = QStringLiteral("NDSC");
    domains::DescriptionBox r;
    r.caption = respirable;
    r.field = QStringLiteral("NDSR");
    // The respirable limit sits beside the inhalable one, so the order of the returned list
    // matters: `r` has to follow `c`.
    r.sameLine = true;
    r.unit = respirableUnit;
    return {kind, c, r};
}

void pickDustKind(const domains::DomainDescriptor& d)
{
    kit::db::Table& limits = DataModule4->TNDSY;
    // The list is freed and the limits left closed and unfiltered however the pick ends.
    struct Restore {
        kit::db::Table& limits;
        ~Restore()
        {
            delete Form4;
            Form4 = nullptr;
            limits.close();
            limits.setFilter({});
            limits.setFiltered(false);
        }
    } restore{limits};
    // A list left from an earlier pick is removed first. `restore` already exists here, so each
    // way out from now on, an exception included, runs its clean-up.
    delete Form4;
    Form4 = new LimitListWindow;
    // The filter is in place before the table opens, so the list starts with the rows whose
    // Czynnik is "P".
    limits.setFilter(kit::db::Filter::equals(QStringLiteral("Czynnik"), QStringLiteral("P")));
    limits.setFiltered(true);
    limits.open();
    Form4->Anuluj()->setVisible(true);
    kit::forms::openModal(Form4);
    // Any outcome other than 1, or a list without rows, leaves the workplace as it was and does
    // not even put it into edit mode.
    if (Wybrano != 1 || limits.isEmpty())
        return;
    kit::db::Table& place = domains::workplaceTable(d);
    // A workplace already being edited or inserted goes on in that state.
    if (!domains::editing(place))
        place.edit();
    const std::pair<const char*, const char*> copied[] = {
        {"PylRodzaj", "Nazwa"}, {"NDSC", "Wartosc1L"}, {"NDSR", "Wartosc2L"}};
    // The values come from the current row of the limits, so they must be copied before `restore`
    // closes the table on return.
    for (const auto& [target, source] : copied)
        place.setValue(QString::fromLatin1(target), limits.fieldByName(QString::fromLatin1(source)).value());
}

QList<kit::forms::GridColumn> workplaceListColumns(int width)
{
    using kit::forms::GridColumn;
    return {GridColumn("Stanowisko", "Stanowisko", width), GridColumn("MiejscePomiarow", "Miejsce pomiarów", width),
            GridColumn("DataBadan", "Data badań", 80), GridColumn("DataObliczen", "Data obliczeń", 80)};
}

QList<kit::forms::GridColumn> geometricMeanListColumns()
{
    using kit::forms::GridColumn;
    return {
        GridColumn("Xg", "Xgw [mg/m3]", 80),      GridColumn("UXg", "U (Xgw) [mg/m3]", 85),
        GridColumn("KXg", "K (Xgw)", 64),         GridColumn("GG", "GGw [mg/m3]", 80),
        GridColumn("DG", "DGw [mg/m3]", 80),      GridColumn("X1Ch", "X (15min) [mg/m3]", 100),
        GridColumn("KX1Ch", "K (X (15min))", 70), GridColumn("X2Ch", "X (15min) [mg/m3]", 100),
        GridColumn("KX2Ch", "K (X (15min))", 70),
    };
}

QList<domains::SummaryLine> highestShortTermLines()
{
    using domains::SummaryLine;
    auto line = [](const char* caption, const char* value, const char* u, const char* k) {
        // Each value is followed by its uncertainty and multiple from the same record: the first
        // line reads X1Ch, UX1Ch and KX1Ch.
        return SummaryLine{QString::fromUtf8(caption),  QString::fromLatin1(value),
                           SummaryLine::Emphasis::Bold, 1,
                           QString::fromLatin1(u),      QStringLiteral(") mg/m3"),
                           QStringLiteral("K"),         QString::fromLatin1(k)};
    };
    return {line("X1 (15)=", "X1Ch", "UX1Ch", "KX1Ch"), line("X2 (15)=", "X2Ch", "UX2Ch", "KX2Ch")};
}

QString assessmentTitle(bool shortTerm)
{
    return shortTerm ? QStringLiteral("Ocena zgodności warunków pracy z NDSCh")
                     : QStringLiteral("Ocena zgodności warunków pracy z NDS");
}

QString deleteRowQuestion(bool shortTerm)
{
    return QStringLiteral("Czy na pewno chcesz usunąć wiersz z tabeli \"%1\" i wszystkie związane z nim wyniki z badań.")
        .arg(assessmentTitle(shortTerm));
}

std::optional<double> optionalNumber(const kit::db::Field& f)
{
    // The null test comes before the conversion, so that a missing measurement cannot reach a
    // calculation as 0.
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

std::optional<bool> optionalFlag(const kit::db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<bool>(f.asBoolean());
}

QVariant stored(const std::optional<double>& v)
{
    // An invalid QVariant clears the field, so a result that can no longer be calculated does not
    // leave its old value behind.
    return v ? QVariant(*v) : QVariant();
}

QVariant stored(const std::optional<QString>& v)
{
    return v ? QVariant(*v) : QVariant();
}

QList<std::pair<QString, QVariant>> indexValues(const ExposureIndex& index, const QString& suffix)
{
    // With the suffix "C" the names become TeC, CwC, UCwC and KCwC, the fields that
    // `personalDustResults` declares. All four are listed even when empty, so writing them
    // replaces the whole earlier result.
    return {{QStringLiteral("Te") + suffix, stored(index.Te)},
            {QStringLiteral("Cw") + suffix, stored(index.Cw)},
            {QStringLiteral("UCw") + suffix, stored(index.U)},
            {QStringLiteral("KCw") + suffix, stored(index.K)}};
}

}  // namespace airborne
