/*
 * Builds the descriptors and copy specifications that the shared list, description and copy
 * windows work from, one set for whole-body and one for hand-arm vibration. Builder functions in
 * the unnamed namespace assemble each object by value; the public accessors keep the built object
 * in a function-local static and hand out a reference to it. The window-opening lambdas call those
 * accessors only when they run, after the descriptor is complete. The module functions join a
 * descriptor to its table names, retesting rule and printout installer, while InstallWindows
 * registers just the two list windows.
 */
#include "domains/physical/vibration/vibration_domain.h"

#include "core/action_registry.h"
#include "core/domain_datasets.h"
#include "domains/physical/vibration/hand_arm_results_window.h"
#include "domains/physical/vibration/whole_body_printouts.h"
#include "domains/physical/vibration/whole_body_results_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace vibration {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using kit::forms::GridColumn;
using Kind = DescriptionBox::Kind;

// The description windows of both domains: the same boxes, the dates typed freely.
QList<DescriptionBox> descriptionBoxes()
{
    // Captions hold Polish letters in UTF-8 and field names are plain ASCII, hence the two
    // decoders; reading a caption as Latin-1 would garble it.
    auto box = [](const char* caption, const char* field) {
        return domains::textBox(QString::fromUtf8(caption), QString::fromLatin1(field));
    };
    // Takes the layout flags as well: "Miejsce pomiarów" passes sameLine = true to stand beside
    // "Stanowisko", which alone is bold.
    auto required = [](const char* caption, const char* field, Kind kind, bool sameLine, bool bold = false) {
        return domains::requiredBox(QString::fromUtf8(caption), QString::fromLatin1(field), kind, sameLine, bold);
    };
    // Starts as an ordinary text box and is then changed to digits with a unit, because the box
    // helper has no parameters for kind, unit or placement.
    DescriptionBox workingTime = box("Czas trwania dnia roboczego", "CzasTrwaniaDniaRob");
    workingTime.kind = Kind::Digits;
    workingTime.unit = QStringLiteral("min");
    workingTime.sameLine = true;
    return {
        domains::requiredDateBox(QStringLiteral("Data badań"), QStringLiteral("DataBadan"), false),
        domains::requiredDateBox(QStringLiteral("Data obliczeń"), QStringLiteral("DataObliczen"), true),
        required("Stanowisko", "Stanowisko", Kind::Text, false, true),
        required("Miejsce pomiarów", "MiejscePomiarow", Kind::Text, true),
        box("Procesy pracy", "ProcesyPracy"),
        box("Opis pomieszczenia, obszaru", "OpisPomieszczenia"),
        box("Ochrony osobiste", "OchronyOsobiste"),
        box("Ochrony zbiorowe", "OchronyZbiorowe"),
        box("System pracy", "SystemPracy"),
        workingTime,
        box("Liczebność skład grupy", "LiczebnoscSkladGrupy"),
        box("Urządzenia, narzędzia", "Narzedzia"),
        box("Warunki metrologiczne", "WarunkiBadan"),
    };
}

// The leading columns of both workplace lists. Each GridColumn takes the field name, the heading
// and the width, in that order; swapping the first two would go unnoticed by the compiler, as both
// are strings.
QList<GridColumn> placeColumns()
{
    return {GridColumn("Stanowisko", "Stanowisko", 150), GridColumn("MiejscePomiarow", "Miejsce pomiarów", 150),
            GridColumn("DataBadan", "Data badań", 80), GridColumn("DataObliczen", "Data obliczeń", 80)};
}

// Field names here are plain strings that must match the DRGOGZLEC and DRGOGWYNIKI definitions in
// vibration_tables.cpp letter for letter, including the spelling "UamAX". Nothing checks them at
// compile time.
domains::DomainDescriptor wholeBodyDescriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("DO");
    d.workplaces = dataset::TDrgOgZlecenie;
    d.results = dataset::TDrgOgWyniki;
    d.evaluatedFields = {QStringLiteral("A8h")};
    // Reads d.workplaces and d.results, so both must be assigned before this. Values in m/s² take
    // the Result decimals and the ratios to a limit take Multiple; Te is absent because its table
    // definition carries its own format.
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result,
         {"AX8h", "AY8h", "AZ8h", "UAX8h", "UAY8h", "UAZ8h", "A8h", "UA8h", "AMax", "UamAX"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KAX8h", "KAY8h", "KAZ8h", "KA8h", "KAMax"}},
        {d.results, MaskedFields::Decimals::Result, {"AxSr", "AySr", "AzSr", "UdzAx", "UdzAy", "UdzAz"}},
    };
    d.listName = QStringLiteral("TForm36");
    d.listCaption = QStringLiteral("Drgania ogólne - lista stanowisk");
    d.listColumns = placeColumns();
    // Appended to the common place columns, so the assignment above has to come first. For each
    // axis the order is value, uncertainty, multiple of the limit.
    d.listColumns << GridColumn("AX8h", "Ax(8) [m/s2]", 80) << GridColumn("UAX8h", "U Ax(8) [m/s2]", 90)
                  << GridColumn("KAX8h", "K Ax(8)", 60) << GridColumn("AY8h", "Ay(8) [m/s2]", 80)
                  << GridColumn("UAY8h", "U Ay(8) [m/s2]", 90) << GridColumn("KAY8h", "K Ay(8)", 60)
                  << GridColumn("AZ8h", "Az(8) [m/s2]", 80) << GridColumn("UAZ8h", "U Az(8) [m/s2]", 90)
                  << GridColumn("KAZ8h", "K Az(8)", 60) << GridColumn("A8h", "A(8) [m/s2]", 80)
                  << GridColumn("UA8h", "U A(8) [m/s2]", 90) << GridColumn("KA8h", "K A8 [m/s2]", 80)
                  << GridColumn("AMax", "A(30) [m/s2]", 80) << GridColumn("UamAX", "U A(30) [m/s2]", 90)
                  << GridColumn("KAMax", "K A(30)", 60) << GridColumn("Te", "Te [min]", 60);
    d.descriptionName = QStringLiteral("TForm37");
    d.descriptionCaption = QStringLiteral("Drgania ogólne - opis stanowiska");
    d.descriptionBoxes = descriptionBoxes();
    // wholeBody() must stay inside the lambda body. Calling it while this function runs would
    // re-enter the initialisation of the very static that is being built, which is undefined
    // behaviour in C++.
    d.openDescription = [] { kit::forms::openModal(Form37, wholeBody()); };
    d.openResults = [] { kit::forms::openModal(Form38); };
    return d;
}

// The plain field list holds only what the user enters: description, location, duration and the
// three reading lists. The means AxSr, AySr and AzSr appear just as grid columns, shown with two
// decimals. "Loklaizacja" is the spelling of the table column and must not be corrected here
// alone.
domains::ResultsCopySpec wholeBodyCopySpec()
{
    return {QStringLiteral("TForm39"),
            QStringLiteral("Kopiuj wyniki dla drgań ogólnych."),
            {{"DO", QStringLiteral("Drgania ogólne"), "DRGOGZLEC", "DRGOGWYNIKI", "DrgOgZlecenie"}},
            dataset::TDrgOgWyniki,
            {"OpisCzynnosci", "Loklaizacja", "CzasEksp", "Ax", "Ay", "Az"},
            {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 250),
             GridColumn("Loklaizacja", "Lokalizacja przetworników", 180), GridColumn("AxSr", "a w,x [m/s2]", 80),
             GridColumn("AySr", "a w,y [m/s2]", 80), GridColumn("AzSr", "a w,z [m/s2]", 80)},
            domains::ResultsCopySpec::Listing::ClientWorkplaces,
            {{QStringLiteral("AxSr"), QStringLiteral("0.00")},
             {QStringLiteral("AySr"), QStringLiteral("0.00")},
             {QStringLiteral("AzSr"), QStringLiteral("0.00")}}};
}

// The hand-arm counterpart, with every workplace result present twice: suffix Rp for the right
// hand and Rl for the left, as the headings "Prawa" and "Lewa" show. A result added for one hand
// needs its twin in the masks and in the table definition.
domains::DomainDescriptor handArmDescriptor()
{
    domains::DomainDescriptor d;
    d.code = QStringLiteral("DM");
    d.workplaces = dataset::TDrgMiZlecenie;
    d.results = dataset::TDrgMiWyniki;
    // Both hands are listed, since each has a daily exposure of its own; the whole-body domain has
    // the single field A8h.
    d.evaluatedFields = {QStringLiteral("A8hRp"), QStringLiteral("A8hRl")};
    d.masks = {
        {d.workplaces, MaskedFields::Decimals::Result,
         {"A8hRp", "UA8hRp", "A30mRp", "UA30mRp", "A8hRl", "UA8hRl", "A30mRl", "UA30mRl"}},
        {d.workplaces, MaskedFields::Decimals::Multiple, {"KA8hRp", "KA30mRp", "KA8hRl", "KA30mRl"}},
        {d.results, MaskedFields::Decimals::Result,
         {"AxSrRp", "AySrRp", "AzSrRp", "AvRp", "UdzAvRp", "AxSrRl", "AySrRl", "AzSrRl", "AvRl", "UdzAvRl"}},
    };
    d.listName = QStringLiteral("TForm40");
    d.listCaption = QStringLiteral("Drgania miejscowe - lista stanowisk");
    d.listColumns = placeColumns();
    // The uncertainties UA8h and UA30m of each hand are masked above but get no column in this
    // list.
    d.listColumns << GridColumn("A8hRp", "Prawa A(8) [m/s2]", 90) << GridColumn("KA8hRp", "Prawa K A(8)", 80)
                  << GridColumn("A30mRp", "Prawa A(30m) [m/s2]", 100)
                  << GridColumn("KA30mRp", "Prawa  K A(30m) [m/s2]", 110) << GridColumn("TeRp", "Prawa Te [min]", 80)
                  << GridColumn("A8hRl", "Lewa A(8) [m/s2]", 90) << GridColumn("KA8hRl", "Lewa K A(8)", 80)
                  << GridColumn("A30mRl", "Lewa A(30m) [m/s2]", 100)
                  << GridColumn("KA30mRl", "Lewa  K A(30m) [m/s2]", 110) << GridColumn("TeRl", "Lewa Te [min]", 80);
    d.descriptionName = QStringLiteral("TForm41");
    d.descriptionCaption = QStringLiteral("Drgania miejscowe - opis stanowiska");
    d.descriptionBoxes = descriptionBoxes();
    // As with the whole-body descriptor, handArm() is resolved when the window is opened and not
    // while the descriptor is under construction.
    d.openDescription = [] { kit::forms::openModal(Form41, handArm()); };
    d.openResults = [] { kit::forms::openModal(Form42); };
    return d;
}

// The field list carries the readings of both hands, while the grid shows only the right hand's
// location and its AvRp. The two location fields are spelt differently, "LoklaizacjaRp" and
// "LokalizacjaRl", exactly as in the table.
domains::ResultsCopySpec handArmCopySpec()
{
    return {QStringLiteral("TForm43"),
            QStringLiteral("Kopiuj wyniki dla drgań miejscowych."),
            {{"DM", QStringLiteral("Drgania miejscowe"), "DRGMIZLEC", "DRGMIWYNIKI", "DrgMiZlecenie"}},
            dataset::TDrgMiWyniki,
            {"OpisCzynnosci", "LoklaizacjaRp", "LokalizacjaRl", "CzasEksp", "AxRp", "AyRp", "AzRp", "AxRl", "AyRl",
             "AzRl"},
            {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 250),
             GridColumn("LoklaizacjaRp", "Lokalizacja przetworników", 200), GridColumn("AvRp", "a hv,i [m/s2]", 90)},
            domains::ResultsCopySpec::Listing::ClientWorkplaces,
            {{QStringLiteral("AvRp"), QStringLiteral("0.00")}}};
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers and references to it stay
// valid. The reference is not const: a change made through it is seen by every later caller.
domains::DomainDescriptor& wholeBody()
{
    static domains::DomainDescriptor d = wholeBodyDescriptor();
    return d;
}

domains::ResultsCopySpec& wholeBodyCopy()
{
    static domains::ResultsCopySpec s = wholeBodyCopySpec();
    return s;
}

// Form39 is read at the moment of the call, and the specification is built here if nothing has
// asked for it before.
void openWholeBodyCopy()
{
    kit::forms::openModal(Form39, wholeBodyCopy());
}

// Same lifetime and sharing as wholeBody(); the two descriptors are separate objects, so changing
// the boxes or columns of one leaves the other alone.
domains::DomainDescriptor& handArm()
{
    static domains::DomainDescriptor d = handArmDescriptor();
    return d;
}

domains::ResultsCopySpec& handArmCopy()
{
    static domains::ResultsCopySpec s = handArmCopySpec();
    return s;
}

void openHandArmCopy()
{
    kit::forms::openModal(Form43, handArmCopy());
}

// The module holds a pointer to the shared descriptor, not a copy, so it relies on the static
// inside wholeBody(). The printout installer is handed over as a function and is not run here.
domains::DomainModule wholeBodyModule()
{
    domains::DomainModule m{QStringLiteral("DO"), &wholeBody(), [] { kit::forms::openModal(Form36, wholeBody()); },
                            installWholeBodyPrintouts};
    using K = exchange::Kind;
    // The alias K is needed because Kind in this file already means DescriptionBox::Kind. The
    // table names repeat those of tables() as text and have to change together with them.
    m.exchange = {{{K::Workplace, QStringLiteral("DRGOGZLEC")}, {K::Result, QStringLiteral("DRGOGWYNIKI")}}};
    // Names KA8h, the daily exposure divided by its limit, so the rule works on a ratio and not on
    // a value in m/s².
    m.retesting = orders::RetestingBlock{QStringLiteral("DRGOGZLEC"), {QStringLiteral("KA8h")}, 0.2, 3};
    m.descriptionCopy = domains::workplaceDescriptionCopy(3);
    m.equipmentWorkPlace = 2;
    return m;
}

// Built like the whole-body module, with its own numbers for the description copy and the
// equipment workplace; take care not to carry those over when editing one from the other.
domains::DomainModule handArmModule()
{
    domains::DomainModule m{QStringLiteral("DM"), &handArm(), [] { kit::forms::openModal(Form40, handArm()); },
                            installHandArmPrintouts};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("DRGMIZLEC")}, {K::Result, QStringLiteral("DRGMIWYNIKI")}}};
    // Both hands' multiples are named, whereas the whole-body block needs just one field.
    m.retesting = orders::RetestingBlock{
        QStringLiteral("DRGMIZLEC"), {QStringLiteral("KA8hRp"), QStringLiteral("KA8hRl")}, 0.2, 4};
    m.descriptionCopy = domains::workplaceDescriptionCopy(4);
    m.equipmentWorkPlace = 3;
    return m;
}

// Opens the same forms with the same descriptors as the lambdas in the two module functions. The
// openers are written out twice, so a change to one has to be repeated in the other.
void InstallWindows()
{
    RegisterDomainWindow(QStringLiteral("DO"), [] { kit::forms::openModal(Form36, wholeBody()); });
    RegisterDomainWindow(QStringLiteral("DM"), [] { kit::forms::openModal(Form40, handArm()); });
}

}  // namespace vibration
