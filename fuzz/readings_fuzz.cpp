// Any text as readings lists: the splitter keeps exactly the characters it keeps, in order;
// the checks and calculations of the physical domains never crash, a failed check stops the
// calculation with the same message, and a calculation never returns a value that is not a
// finite number.
#include "domains/physical/emission/emission_calc.h"
#include "domains/physical/lighting/emergency_lighting_calc.h"
#include "domains/physical/lighting/lighting_calc.h"
#include "domains/physical/noise/noise_calc.h"
#include "domains/physical/vibration/hand_arm_calc.h"
#include "domains/physical/vibration/whole_body_calc.h"
#include "domains/readings.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace {

// Aborts rather than throws, so a broken rule inside a calculation cannot be caught as a CalcError
// below. Unlike assert, it also works in builds with NDEBUG.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Turns down NaN and both infinities.
void finite(std::initializer_list<double> values)
{
    for (double v : values)
        require(std::isfinite(v));
}

// An empty value passes, since a calculation may have no result to give; only a number that is
// there has to be finite.
void finite(const std::optional<double>& v)
{
    require(!v || std::isfinite(*v));
}

// States the splitter's rule a second time, to compare against. From "8-5,2/3" Digits keeps
// "85,23", DigitsMinus "8-5,23" and DigitsSlash "85,2/3".
bool keptChar(QChar c, domains::ReadingChars kept)
{
    // Compares with the ASCII digits only, so digits of other scripts are dropped. A full stop is
    // dropped too, while the comma stays in all three modes.
    if ((c >= u'0' && c <= u'9') || c == u',')
        return true;
    return (kept == domains::ReadingChars::DigitsMinus && c == u'-')
           || (kept == domains::ReadingChars::DigitsSlash && c == u'/');
}

void splitter(const QString& text)
{
    for (auto kept : {domains::ReadingChars::Digits, domains::ReadingChars::DigitsMinus,
                      domains::ReadingChars::DigitsSlash}) {
        QString expected;
        for (QChar c : text)
            if (keptChar(c, kept))
                expected.append(c);
        const QStringList readings = domains::RozbijOdczyty(text, kept);
        // Joining takes the cuts out again, so this finds lost, added or reordered characters but
        // says nothing of where the text was cut.
        require(readings.join(QString()) == expected);
        for (const QString& r : readings)
            require(!r.isEmpty());
        // Text that does not convert gives no values and is accepted; whatever does convert must
        // be finite.
        if (const auto values = domains::convertReadings(text, kept))
            for (double v : *values)
                require(std::isfinite(v));
    }
}

// Runs a check and its calculation: a failed check means the calculation stops with its message.
template <typename Check, typename Calc>
void checkThenCalculate(Check check, Calc calc)
{
    // Kept for both outcomes below. The calculation runs even after a failed check, because the
    // point is that it then stops by itself. After a passed check it may still refuse for reasons
    // of its own.
    const domains::DataCheck verdict = check();
    try {
        calc();
        // Reached only when the calculation did not throw, which a failed check does not allow.
        require(verdict.passed());
    } catch (const domains::CalcError& e) {
        // An empty table is refused before the check runs; otherwise a bad reading is the
        // check's own message.
        require(verdict.passed() || e.message() == verdict.error->message()
                || e.message() == QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."));
    }
}

}  // namespace

// The first byte chooses the method's settings and the rest is the text. That text goes to the
// splitter whole, then is cut into rows of seven cells that feed all the domains. An exception
// other than CalcError is not caught and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there are no flags to read, and size - 1 below would wrap around.
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    // Bytes that are not valid UTF-8 become replacement characters, so any input gives a text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    splitter(text);

    // Even an empty text splits into one empty cell, so after the filling up there is at least one
    // full row. Eight lines become 14 cells, the last six of them "1".
    QStringList cells = text.split(u'\n');
    while (cells.size() % 7 != 0)
        cells.append(QStringLiteral("1"));

    // The bits overlap with the remainder, so one byte sets several fields at once. Flags of 44
    // give OblNiepRozsz 1 + 44 % 3 = 3, NiepWlasnaLab true, NiepewnoscBwProc 3, NiepewnoscBwJedn 0
    // and GranicaOznaczalnosci 0.05.
    domains::MethodBlock method;
    method.OblNiepRozsz = 1 + flags % 3;
    method.NiepWlasnaLab = (flags & 0x04) != 0;
    method.NiepWlasnaProc = 2;
    method.NiepWlasnaJedn = 0.5;
    method.NiepewnoscBwProc = (flags & 0x08) ? 3 : 0;
    method.NiepewnoscBwJedn = (flags & 0x10) ? 0.1 : 0;
    method.NiepewnoscAwProc = 2;
    method.GranicaOznaczalnosci = (flags & 0x20) ? 0.05 : 0;

    std::vector<noise::Task> noiseTasks;
    std::vector<vibration::wholebody::Task> bodyTasks;
    std::vector<vibration::handarm::Task> armTasks;
    std::vector<lighting::Area> areas;
    std::vector<lighting::emergency::Zone> zones;
    // Rows go to the two in turn, the first to day, so an input of a single row leaves night
    // empty.
    std::vector<emission::Row> day, night;
    QStringList nds, ndsch;
    for (qsizetype i = 0; i + 6 < cells.size(); i += 7) {
        // The cell j of the current row; the loop condition keeps i + 6 inside the list. The
        // domains share these cells, so one odd text reaches several of them.
        const auto c = [&](int j) { return cells[i + j]; };
        noiseTasks.push_back({c(0), c(1), c(2), c(3)});
        bodyTasks.push_back({c(0), c(1), c(2), c(3)});
        armTasks.push_back({c(0), c(1), c(2), c(3), c(4), c(5), c(6)});
        areas.push_back({c(1)});
        // A zone takes numbers, not text, so a cell that does not convert adds no zone and the
        // list may stay empty.
        if (const auto points = domains::convertReadings(c(2)))
            zones.push_back({*points});
        (i / 7 % 2 ? night : day).push_back({c(0), c(1), c(2)});
        nds.append(c(4));
        ndsch.append(c(5));
    }

    (void)domains::CheckDataGT(nds, ndsch);
    // The check and the calculation get the same exposure, otherwise their messages could not be
    // compared.
    for (auto exposure : {noise::Exposure::Daily, noise::Exposure::Weekly})
        checkThenCalculate([&] { return noise::SprawdzDane(noiseTasks, exposure); },
                           [&] {
                               // These value checks run inside the calculation's lambda, so they
                               // are passed over when Oblicz throws.
                               const auto r = noise::Oblicz(noiseTasks, method, exposure);
                               finite({r.Te, r.LAEQTe, r.LEX8h, r.LMaks, r.LCPIK, r.KLEX8h, r.KLMaks, r.KLCPIK,
                                       r.ULEX8h, r.ULAEQTe, r.ULMaks, r.ULCPIK});
                               for (const auto& t : r.tasks)
                                   finite({t.LAEQj, t.LEX8j, t.LMax, t.LPik});
                           });
    checkThenCalculate([&] { return vibration::wholebody::SprawdzDane(bodyTasks); },
                       [&] {
                           const auto r = vibration::wholebody::Oblicz(bodyTasks, method);
                           finite({r.Te, r.AX8h, r.AY8h, r.AZ8h, r.KAX8h, r.KAY8h, r.KAZ8h, r.UAX8h, r.UAY8h,
                                   r.UAZ8h, r.A8h, r.KA8h, r.UA8h});
                           finite(r.AMax);
                           finite(r.KAMax);
                           finite(r.UamAX);
                           for (const auto& t : r.tasks)
                               finite({t.AxSr, t.AySr, t.AzSr, t.UdzAx, t.UdzAy, t.UdzAz});
                       });
    checkThenCalculate([&] { return vibration::handarm::SprawdzDane(armTasks); },
                       [&] {
                           const auto r = vibration::handarm::Oblicz(armTasks, method);
                           for (const auto* h : {&r.first, &r.second}) {
                               for (const auto& v : {h->Te, h->A8h, h->KA8h, h->UA8h, h->A30m, h->KA30m, h->UA30m})
                                   finite(v);
                               // A task's entry may be empty here, so it is tested before its
                               // values are read.
                               for (const auto& t : h->tasks)
                                   if (t)
                                       finite({t->AxSr, t->AySr, t->AzSr, t->Av, t->UdzAv});
                           }
                       });
    checkThenCalculate([&] { return lighting::SprawdzDane(areas); },
                       [&] {
                           for (const auto& a : lighting::Oblicz(areas, method).areas)
                               finite({a.SrednieE, a.USrednie, a.Rownomiernosc, a.URownomiernosc});
                       });
    // No check is run for the zones, so there is no verdict to compare with and any CalcError is
    // accepted. A value that is not finite still aborts.
    try {
        for (const auto& z : lighting::emergency::Oblicz(zones, method).zones)
            finite({z.SrednieE, z.UEsr, z.MinE, z.UEmin, z.MaxE, z.StosunekE, z.URown});
    } catch (const domains::CalcError&) {
    }
    checkThenCalculate([&] { return emission::SprawdzDane(day, night); },
                       [&] {
                           const auto r = emission::Oblicz(day, night, method);
                           // Both halves follow the same rules, down to the values of their single
                           // rows.
                           for (const auto* p : {&r.day, &r.night}) {
                               for (const auto& v : {p->LAeq, p->LAeqT, p->T, p->U})
                                   finite(v);
                               for (const auto& row : p->rows)
                                   finite({row.LAsr, row.LAek, row.LAsrTlo});
                           }
                       });
    return 0;
}
