/*
 * Builds the configuration that turns the shared list, description, results, spectrum and copy
 * windows into the two noise domains. A Variant holds what differs between the exposures;
 * descriptor() and domain() expand it into a NoiseDomain, and wired() adds the functions that open
 * the windows. domainHS() and domainHW() each keep one static object built on first use, and hs(),
 * hw(), the modules and the window openers all refer to it. The print hooks are not part of that
 * construction: InstallPrintouts has to run before the lists can print.
 */
#include "domains/physical/noise/noise_domain.h"

#include "domains/physical/noise/noise_protocol.h"

#include "core/action_registry.h"
#include "domains/physical/noise/noise_results_window.h"
#include "domains/physical/noise/noise_spectrum_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_description_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/opener.h"

namespace noise {

namespace {

using domains::DescriptionBox;
using domains::MaskedFields;
using kit::forms::GridColumn;
using Kind = DescriptionBox::Kind;

// What the weekly windows change of the 8-hour ones.
struct Variant {
    Exposure exposure;
    QString code;
    QString list, description, results, spectrum, copy;  // objectNames
    QString listCaption, descriptionCaption, resultsCaption, copyCaption;
    QString workplaces, tasks, spectrumDataset;          // datasets of the data module
    QString exposureIndex;                               // "EX,8h"
    QStringList exposureTitles;                          // list titles of LEX8h, ULEX8h, KLEX8h
    QString workingTime, workingTimeUnit;                // the box of CzasTrwaniaDniaRob
    bool postBeforeSpectrum;
    bool printMenuOnRefresh;
};

// Expands a variant into the descriptor of the list and description windows. The openers stay
// unset here and are added by wired().
domains::DomainDescriptor descriptor(const Variant& v)
{
    domains::DomainDescriptor d;
    d.code = v.code;
    d.workplaces = v.workplaces;
    d.results = v.tasks;
    d.evaluatedFields = {QStringLiteral("LEX8h")};
    // Levels and their uncertainties take the result decimals, multiples of the limits their own,
    // and the computed task levels follow the workplace levels. Te is in none of these lists, so a
    // new computed field needs an entry here to get a mask.
    d.masks = {
        {v.workplaces, MaskedFields::Decimals::Result,
         {"LMaks", "LCPIK", "LEX8h", "ULMaks", "ULCPIK", "ULEX8h", "ULAEQTe", "LAEQTe"}},
        {v.workplaces, MaskedFields::Decimals::Multiple, {"KLMaks", "KLCPIK", "KLEX8h"}},
        {v.tasks, MaskedFields::Decimals::Result, {"LAEQj", "LEX8j", "LMax", "LPik"}},
    };
    d.listName = v.list;
    d.listCaption = v.listCaption;
    d.printMenuOnRefresh = v.printMenuOnRefresh;
    // The exposure titles are taken by position: level, uncertainty, multiple. QStringList::value
    // gives an empty string past the end, so a short list leaves a column without a title instead
    // of failing.
    d.listColumns = {
        GridColumn("Stanowisko", "Stanowisko", 150),
        GridColumn("MiejscePomiarow", "Miejsce pomiarów", 150),
        GridColumn("DataBadan", "Data badań", 80),
        GridColumn("DataObliczen", "Data obliczeń", 80),
        GridColumn("LEX8h", v.exposureTitles.value(0), 70),
        GridColumn("ULEX8h", v.exposureTitles.value(1), 90),
        GridColumn("KLEX8h", v.exposureTitles.value(2), 70),
        GridColumn("LMaks", "L A,max [dB]", 80),
        GridColumn("ULMaks", "U (L A,max) [dB]", 100),
        GridColumn("KLMaks", "K (L A,max)", 80),
        GridColumn("LCPIK", "L C,peak [dB]", 80),
        GridColumn("ULCPIK", "U (L c,peak) [dB]", 100),
        GridColumn("KLCPIK", "K (L C,peak)", 80),
        GridColumn("LAEQTe", "L A,eq,Te [dB]", 90),
        GridColumn("ULAEQTe", "U (L A,eq,Te) [dB]", 110),
        GridColumn("Te", "Te [min]", 60),
    };
    d.descriptionName = v.description;
    d.descriptionCaption = v.descriptionCaption;
    auto box = [](const char* caption, const char* field) {
        return domains::textBox(QString::fromUtf8(caption), QString::fromLatin1(field));
    };
    auto required = [](const char* caption, const char* field, Kind kind, bool sameLine, bool bold = false) {
        return domains::requiredBox(QString::fromUtf8(caption), QString::fromLatin1(field), kind, sameLine, bold);
    };
    // Built apart from the other boxes because its caption and unit depend on the variant: minutes
    // for the working day, hours for the working week. Both are stored in the same field, so its
    // number means nothing without the exposure.
    DescriptionBox workingTime = box("", "CzasTrwaniaDniaRob");
    workingTime.caption = v.workingTime;
    workingTime.kind = Kind::Digits;
    workingTime.unit = v.workingTimeUnit;
    workingTime.sameLine = true;
    d.descriptionBoxes = {
        required("Data badań", "DataBadan", Kind::Date, false),
        required("Data obliczeń", "DataObliczen", Kind::Date, true),
        required("Stanowisko", "Stanowisko", Kind::Text, false, true),
        required("Miejsce pomiarów", "MiejscePomiarow", Kind::Text, true),
    };
    // The shared workplace boxes come after the four required ones, with the working time box
    // handed over for them to include.
    d.descriptionBoxes += domains::workplaceBoxes(workingTime);
    return d;
}

// Both copy windows list the workplaces of both exposures.
QList<domains::CopySource> copySources()
{
    return {{"HS", QStringLiteral("Hałas, ekspozycja 8 godzinna"), "HALZLEC", "HALWYNIKI", "HalasZlecenie"},
            {"HW", QStringLiteral("Hałas, ekspozycja tygodniowa"), "HALWIKZLEC", "HALWIKWYNIKI", "HalasWikZlecenie"}};
}

// Collects what the results, spectrum and copy windows need around the descriptor. openSpectrum
// and openCopy are still empty in the returned value.
NoiseDomain domain(const Variant& v)
{
    NoiseDomain n;
    n.exposure = v.exposure;
    n.descriptor = descriptor(v);
    n.resultsName = v.results;
    n.resultsCaption = v.resultsCaption;
    n.spectrumName = v.spectrum;
    n.spectrumDataset = v.spectrumDataset;
    n.exposureIndex = v.exposureIndex;
    n.postBeforeSpectrum = v.postBeforeSpectrum;
    // The field list holds the task description and the four reading lists that the calculation
    // starts from, and none of the computed LAEQj, LEX8j, LMax and LPik. LMax and LPik appear only
    // as grid columns, to help tell the tasks apart.
    n.copy = {v.copy,
              v.copyCaption,
              copySources(),
              v.tasks,
              {"OpisCzynnosci", "CzasEksp", "LAMaks", "LCPIK", "LAEQi"},
              {GridColumn("OpisCzynnosci", "Opis czynności zawodowej", 300),
               GridColumn("LMax", "Poziom L A,max [dB]", 120), GridColumn("LPik", "Poziom L C,peak [dB]", 120)}};
    return n;
}

// The windows each exposure opens, into its own global references.
NoiseDomain wired(NoiseDomain n, NoiseDomain& (*self)(), domains::WorkplaceDescriptionWindow*& description,
                  NoiseResultsWindow*& results, NoiseSpectrumWindow*& spectrum, domains::ResultsCopyWindow*& copy)
{
    // The closures keep the accessor, not the local n, which is gone once wired() returns; self()
    // yields the static object at the moment of opening. The window pointers may be captured by
    // reference because the arguments are global variables. Calling self() directly in this
    // function would re-enter the initialisation of that static object.
    n.descriptor.openDescription = [self, &description] { kit::forms::openModal(description, self().descriptor); };
    n.descriptor.openResults = [self, &results] { kit::forms::openModal(results, self()); };
    n.openSpectrum = [self, &spectrum] { kit::forms::openModal(spectrum, self()); };
    n.openCopy = [self, &copy] { kit::forms::openModal(copy, self().copy); };
    return n;
}

}  // namespace

NoiseDomain& domainHS()
{
    // The initialiser goes by position, and most members are strings, so two swapped names still
    // compile. The object names run list, description, results, spectrum, copy, which is why
    // TForm30 precedes TForm29; the globals passed to wired() start at the description, as the
    // list is opened elsewhere.
    static NoiseDomain d = wired(domain({Exposure::Daily, "HS", "TForm30", "TForm29", "TForm31", "TForm32", "TForm34",
                                   QStringLiteral("Hałas słyszalny - lista stanowisk"),
                                   QStringLiteral("Hałas słyszalny - opis stanowiska"),
                                   QStringLiteral("Hałas słyszalny - wyniki badań"),
                                   QStringLiteral("Kopiuj wyniki dla hałasu, ekspozycja 8 godzinna."),
                                   "THalasZlecenie", "THalasWyniki", "THalasWidmo", "EX,8h",
                                   {"Lex8h [dB]", "U (Lex8h) [dB]", "K (Lex8h)"},
                                   QStringLiteral("Czas trwania dnia roboczego"), "min", true, true}),
                                 domainHS, Form29, Form31, Form32, Form34);
    return d;
}

NoiseDomain& domainHW()
{
    // Same order as in domainHS(). The two closing flags are postBeforeSpectrum and
    // printMenuOnRefresh, both off for the weekly exposure.
    static NoiseDomain d = wired(domain({Exposure::Weekly, "HW", "TForm76", "TForm77", "TForm78", "TForm79", "TForm80",
                                   QStringLiteral("Hałas słyszalny, ekspozycja tygodniowa - lista stanowisk"),
                                   QStringLiteral("Hałas słyszalny, ekspozycja tygodniowa - opis stanowiska"),
                                   QStringLiteral("Hałas słyszalny, ekspozycja tygodniowa - wyniki badań"),
                                   QStringLiteral("Kopiuj wyniki dla hałasu, ekspozycja tygodniowa."),
                                   "THalWikZlecenie", "THalWikWyniki", "THalWikWidmo", "EX,w",
                                   {"Lex,w [dB]", "U (Lex,w) [dB]", "K (Lex,w)"},
                                   QStringLiteral("Tygodniowa norma czasu pracy"), QStringLiteral("godz."), false, false}),
                                 domainHW, Form77, Form78, Form79, Form80);
    return d;
}

// A reference into the static domain, so a hook set through it is seen by each window opened
// later.
domains::DomainDescriptor& hs()
{
    return domainHS().descriptor;
}

domains::DomainDescriptor& hw()
{
    return domainHW().descriptor;
}

domains::DomainModule hsModule()
{
    // The module points at the static descriptor, which outlives it. The second function sets the
    // print hooks on that same descriptor, and only when it is called.
    domains::DomainModule m{QStringLiteral("HS"), &hs(), [] { kit::forms::openModal(Form30, hs()); },
                            [] { InstallPrintouts(Exposure::Daily); }};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("HALZLEC")},
                   {K::Result, QStringLiteral("HALWYNIKI")},
                   {K::SubResult, QStringLiteral("HALWYNWIDMO")}}};
    // KLEX8h alone is listed; the multiples of the maximum and peak levels are not.
    m.retesting = orders::RetestingBlock{QStringLiteral("HALZLEC"), {QStringLiteral("KLEX8h")}, 0.2, 1};
    m.descriptionCopy = domains::workplaceDescriptionCopy(1);
    m.equipmentWorkPlace = 1;
    return m;
}

// The weekly counterpart of hsModule(), with its own tables and numbers; a change to one usually
// belongs in the other.
domains::DomainModule hwModule()
{
    domains::DomainModule m{QStringLiteral("HW"), &hw(), [] { kit::forms::openModal(Form76, hw()); },
                            [] { InstallPrintouts(Exposure::Weekly); }};
    using K = exchange::Kind;
    m.exchange = {{{K::Workplace, QStringLiteral("HALWIKZLEC")},
                   {K::Result, QStringLiteral("HALWIKWYNIKI")},
                   {K::SubResult, QStringLiteral("HALWIKWYNWIDMO")}}};
    m.retesting = orders::RetestingBlock{QStringLiteral("HALWIKZLEC"), {QStringLiteral("KLEX8h")}, 0.2, 2};
    m.descriptionCopy = domains::workplaceDescriptionCopy(2);
    // Not the number used for the description copy: HS has 1 in both places, HW has 2 there and 10
    // here, so neither can be derived from the other.
    m.equipmentWorkPlace = 10;
    return m;
}

void InstallWindows()
{
    // The same openers as in the modules, to be kept in step with them. Nothing here sets the
    // print hooks.
    RegisterDomainWindow(QStringLiteral("HS"), [] { kit::forms::openModal(Form30, hs()); });
    RegisterDomainWindow(QStringLiteral("HW"), [] { kit::forms::openModal(Form76, hw()); });
}

}  // namespace noise
