// Any bytes as a results exchange file: reading, the walk of its workplace groups for every kind of
// domain and the conversion of its values must never crash, every planned record's parent must come
// before it and be of its parent's kind, and what is written back must read as the same sections.
#include "core/exchange_file.h"
#include "kit/error.h"

#include <cstdint>
#include <cstdlib>

using exchange::Kind;
using exchange::Layout;

namespace {

bool parentFits(Kind child, Kind parent, const Layout& layout)
{
    switch (child) {
    case Kind::Workplace: return false;
    case Kind::Detail:
    case Kind::Result:
    case Kind::SecondResult: return parent == Kind::Workplace;
    case Kind::SubResult: return parent == Kind::Result;
    case Kind::SecondSub:
        return parent == (layout.secondSub == Layout::SecondSub::UnderResult ? Kind::Result : Kind::SecondResult);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<exchange::Section> sections;
    try {
        sections = exchange::readSections(bytes);
    } catch (const kit::Error&) {
        // Refused whole (a NUL byte): nothing read, nothing more to check.
        return 0;
    }

    Layout layouts[4];
    layouts[1].detail = layouts[1].subResult = true;
    layouts[2].subResult = true;
    layouts[2].secondSub = Layout::SecondSub::UnderResult;
    layouts[3].subResult = layouts[3].secondResult = true;
    layouts[3].secondSub = Layout::SecondSub::UnderSecondResult;
    for (const Layout& layout : layouts) {
        const QList<exchange::PlannedRecord> plan = exchange::planRecords(sections, layout);
        for (qsizetype i = 0; i < plan.size(); ++i) {
            const auto& r = plan[i];
            if (r.section < 0 || r.section >= sections.size())
                std::abort();
            if (r.kind == Kind::Workplace ? r.parent != -1
                                          : (r.parent < 0 || r.parent >= i || !parentFits(r.kind, plan[r.parent].kind, layout)))
                std::abort();
            if (i > 0 && plan[i - 1].section >= r.section)
                std::abort();
        }
    }

    const kit::db::FieldDef fields[] = {kit::db::integer(QStringLiteral("I")), kit::db::number(QStringLiteral("F")),
                                        kit::db::date(QStringLiteral("D")), kit::db::logical(QStringLiteral("L")),
                                        kit::db::text(QStringLiteral("T"), 8), kit::db::dateTime(QStringLiteral("DT"))};
    exchange::Writer writer;
    for (const auto& s : sections) {
        writer.section(s.name);
        for (const auto& [key, value] : s.keys) {
            writer.key(key, value);
            for (const auto& f : fields) {
                try {
                    const QVariant v = exchange::valueFromText(value, f);
                    if (value.isEmpty() != v.isNull())
                        std::abort();
                    (void)exchange::valueText(v, f.type);
                } catch (const kit::Error&) {
                }
            }
        }
    }
    // A UTF-8 file may hold letters Windows-1250 lacks (written back as "?", names may then meet),
    // and what is written back may read in the other encoding than the file did.
    if (exchange::readsAsUtf8(bytes) || exchange::readsAsUtf8(writer.bytes()))
        return 0;
    const QList<exchange::Section> again = exchange::readSections(writer.bytes());
    if (again.size() != sections.size())
        std::abort();
    for (qsizetype i = 0; i < again.size(); ++i)
        if (again[i].keys.size() != sections[i].keys.size())
            std::abort();
    return 0;
}
