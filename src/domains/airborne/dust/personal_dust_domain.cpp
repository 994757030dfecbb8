#include "domains/airborne/dust/personal_dust_domain.h"

#include "core/data_module.h"
#include "domains/airborne/airborne_windows.h"
#include "domains/airborne/dust/personal_dust_printouts.h"
#include "domains/airborne/dust/personal_dust_results_window.h"
#include "core/glob.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/db/dataset.h"
#include "kit/db/filter.h"
#include "kit/forms/opener.h"
#include "lab/limit_list_window.h"

#include <QPushButton>

namespace personal_dust {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using kit::forms::GridColumn;
using Kind = DescriptionBox::Kind;

QList<DescriptionBox> descriptionBoxes()
{
    auto plain = [](const char* caption, const char* field) {
        DescriptionBox b;
        b.caption = QString::fromUtf8(caption);
        b.field = QString::fromLatin1(field);
        return b;
    };
    DescriptionBox kind = plain("Rodzaj czynnika (pyłu)", "PylRodzaj");
    kind.captionAbove = true;
    kind.pick = pickDustKind;
    kind.pickHint = QStringLiteral("Wprowadź rodzaj czynnika (pyłu)");
    DescriptionBox inhalable = plain("Najwyższe dopuszczalne stężenia (fr. wdychana)", "NDSC");
    // One caption gives the inhalable limit its unit and names the respirable one.
    DescriptionBox respirable = plain("mg/m3   Najwyższe dopuszczalne stężenia (fr. respirabilna)", "NDSR");
    respirable.sameLine = true;
    respirable.unit = QStringLiteral("mg/m3");
    QList<DescriptionBox> boxes = airborne::describedWorkplaceBoxes(false);
    boxes << kind << inhalable << respirable;
    return boxes;
}

domains::DomainDescriptor descriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("PD");
    d.workplaces = QStringLiteral("TPylDiZlecenie");
    d.results = QStringLiteral("TPylDiWyniki");
    d.evaluatedFields = {QStringLiteral("CwC"), QStringLiteral("CwR")};
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result, {"UCwC", "UCwR"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KCwC", "KCwR"}},
        {d.results, MaskedFields::Decimals::Result, {"XC", "XR"}},
    };
    d.listName = QStringLiteral("TForm51");
    d.listCaption = QStringLiteral("Pyły przemysłowe metoda dozymetrii indywidualnej - lista stanowisk");
    d.printMenuOnRefresh = true;
    d.listColumns = airborne::workplaceListColumns(150);
    d.listColumns += {
        GridColumn("CwC", "Cw [mg/m3] (fr. wdychana)", 110),
        GridColumn("UCwC", "U (Cw) [mg/m3]", 90),
        GridColumn("KCwC", "K (Cw)", 60),
        GridColumn("CwR", "Cw [mg/m3] (fr. respirabilna)", 120),
        GridColumn("UCwR", "U (Cw) [mg/m3]", 90),
        GridColumn("KCwR", "K (Cw)", 60),
        GridColumn("PylRodzaj", "Nazwa Czynnika", 200),
    };
    d.descriptionName = QStringLiteral("TForm52");
    d.descriptionCaption = QStringLiteral("Pyły przemysłowe metoda dozymetrii indywidualnej - opis stanowiska");
    d.descriptionBoxes = descriptionBoxes();
    d.openDescription = [] { kit::forms::openModal(Form52, pd()); };
    d.openResults = [] { kit::forms::openModal(Form53); };
    return d;
}

}  // namespace

domains::DomainDescriptor& pd()
{
    static domains::DomainDescriptor d = descriptor();
    return d;
}

const domains::ControlFilterSpec& controlFilters()
{
    static const domains::ControlFilterSpec s{QStringLiteral("TForm54"), QStringLiteral("Sączki kontrolne"),
                                              QStringLiteral("TPylDiSKon"), QStringLiteral("TPylDiZlecenie")};
    return s;
}

void pickDustKind()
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
    delete Form4;
    Form4 = new LimitListWindow;
    limits.setFilter(kit::db::Filter::equals(QStringLiteral("Czynnik"), QStringLiteral("P")));
    limits.setFiltered(true);
    limits.open();
    Form4->Anuluj()->setVisible(true);
    kit::forms::openModal(Form4);
    if (Wybrano != 1 || limits.isEmpty())
        return;
    kit::db::Table& place = domains::workplaceTable(pd());
    if (!domains::editing(place))
        place.edit();
    const std::pair<const char*, const char*> copied[] = {
        {"PylRodzaj", "Nazwa"}, {"NDSC", "Wartosc1L"}, {"NDSR", "Wartosc2L"}};
    for (const auto& [target, source] : copied)
        place.setValue(QString::fromLatin1(target), limits.fieldByName(QString::fromLatin1(source)).value());
}

domains::DomainModule pdModule()
{
    return {QStringLiteral("PD"), &pd(), [] { kit::forms::openModal(Form51, pd()); },
            [] { airborne::installPersonalDustPrintouts(pd()); }};
}

}  // namespace personal_dust
