#include "kit/db/errors.h"
#include "lab/method_rules.h"
#include "support/fixture_lab.h"

#include <gtest/gtest.h>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Every required field of a method with a value, so that only what a case changes is missing.
Values complete()
{
    return {{"GranicaOznaczalnosci", 0.01}, {"Wlasna", true}, {"OblNiepRozsz", 2},
            {"KrotnoscMiejsc", 2},          {"WynikMiejsc", 1}, {"Akredytowana", true}};
}

void fill(kit::db::Dataset& d, const Values& values)
{
    for (const auto& [name, value] : values)
        d.setValue(name, value);
}

class MethodSave : public ::testing::Test {
protected:
    testsupport::DataModuleFixture fx{false};
    kit::db::Table& metody = fx.dm().TMetody;

    void SetUp() override
    {
        if (!metody.isOpen())
            metody.open();
    }
    // Starts a new method of the domain with every required field set and `values` on top.
    void nowa(const QString& dziedzina, const Values& values)
    {
        metody.append();
        metody.setValue("Dziedzina", dziedzina);
        fill(metody, complete());
        fill(metody, values);
    }
    int zapisane() { return fx.count("METODYBADLAB"); }
};

struct AgentCase {
    const char* name;
    QString dziedzina;
    QVariant cecha, cechaKrotko, metodaPob, niepWlasnaLab;
    bool refused;
};

class MethodAgentRule : public MethodSave, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(MethodAgentRule, ChemicalDomainsNeedTheAgentAndTheSamplingMethod)
{
    const AgentCase& c = GetParam();
    nowa(c.dziedzina, {{"Cecha", c.cecha}, {"CechaKrotko", c.cechaKrotko}, {"MetodaPobProbekPow", c.metodaPob},
                       {"NiepWlasnaLab", c.niepWlasnaLab}});
    if (!c.refused) {
        metody.post();
        EXPECT_EQ(zapisane(), 1);
        return;
    }
    try {
        metody.post();
        ADD_FAILURE() << "saved";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), CompoundFieldsMessage);
    }
    EXPECT_EQ(metody.state(), kit::db::DatasetState::Insert);
    EXPECT_EQ(zapisane(), 0);
    // The row is still being edited: completing it lets it save.
    fill(metody, {{"Cecha", "Benzen"}, {"CechaKrotko", "Benzen"}, {"MetodaPobProbekPow", "Sorpcja na węglu"}});
    metody.post();
    EXPECT_EQ(zapisane(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MethodAgentRule,
    ::testing::Values(
        AgentCase{"DustWithoutAgent", "PD", {}, {}, {}, {}, false},
        AgentCase{"NoiseWithoutAgent", "HS", {}, {}, {}, {}, false},
        AgentCase{"LowerCaseCodeIsNoDomain", "cd", {}, {}, {}, {}, false},
        AgentCase{"ChemicalComplete", "CD", "Benzen", "Benzen", "Sorpcja na węglu", {}, false},
        AgentCase{"ShortNameMissingDespiteOwnEstimate", "CD", "Benzen", {}, "Sorpcja na węglu", true, true},
        AgentCase{"AgentMissing", "CS", {}, "Benzen", "Sorpcja na węglu", false, true},
        AgentCase{"AgentEmptyText", "CS", "", "Benzen", "Sorpcja na węglu", {}, true},
        AgentCase{"SamplingMethodMissing", "GT", "Tlenek węgla", "CO", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MethodSave, EditingAChemicalMethodKeepsTheRuleAndTheStoredRow)
{
    nowa("GT", {{"Cecha", "Tlenek węgla"}, {"CechaKrotko", "CO"}, {"MetodaPobProbekPow", "Bezpośredni odczyt"}});
    metody.post();
    metody.edit();
    metody.setValue("CechaKrotko", QVariant());
    EXPECT_THROW(metody.post(), kit::Error);
    EXPECT_EQ(metody.state(), kit::db::DatasetState::Edit);
    metody.cancel();
    EXPECT_EQ(metody.fieldByName("CechaKrotko").asString(), "CO");
    EXPECT_EQ(fx.dm().Database1.scalar("SELECT CechaKrotko FROM METODYBADLAB").toString(), "CO");
}

TEST_F(MethodSave, TheAgentRuleComesBeforeTheRequiredFields)
{
    nowa("CD", {{"Akredytowana", QVariant()}});
    try {
        metody.post();
        ADD_FAILURE() << "saved";
    } catch (const kit::Error& e) {
        EXPECT_EQ(e.message(), CompoundFieldsMessage);
    }
}

struct RequiredCase {
    const char* field;
    QString message;
};

class MethodRequiredField : public MethodSave, public ::testing::WithParamInterface<RequiredCase> {};

// Through a table of its own, without the data module's rule: the messages come from the table.
TEST_P(MethodRequiredField, IsRefusedWithTheFieldsMessage)
{
    kit::db::Table t(fx.dm().Database1, QStringLiteral("METODYBADLAB"));
    t.open();
    t.append();
    t.setValue("Dziedzina", "PD");
    fill(t, complete());
    t.setValue(QString::fromLatin1(GetParam().field), QVariant());
    try {
        t.post();
        ADD_FAILURE() << "saved";
    } catch (const kit::db::MissingValueError& e) {
        EXPECT_EQ(e.message(), GetParam().message);
        EXPECT_EQ(e.field(), GetParam().field);
    }
    EXPECT_EQ(t.state(), kit::db::DatasetState::Insert);
    EXPECT_EQ(zapisane(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MethodRequiredField,
    ::testing::Values(
        RequiredCase{"GranicaOznaczalnosci", "Pole \"Granica oznaczalności\" nie może pozostać niewypełnione."},
        RequiredCase{"Wlasna", "Pole \"Metoda własna/Metoda podzlecana \" nie może pozostać niewypełnione."},
        RequiredCase{"OblNiepRozsz", "Pole \"Obliczaj niepewność\" nie może pozostać niewypełnione."},
        RequiredCase{"KrotnoscMiejsc",
                     "Pole \"Krotność normy (miejsc po przecinku)\" nie może pozostać niewypełnione."},
        RequiredCase{"WynikMiejsc",
                     "Pole \"Wskaźnik narażenia (miejsc po przecinku)\" nie może pozostać niewypełnione."},
        RequiredCase{"Akredytowana", "Pole \"Akredytowana/Nie akredytowana\" nie może pozostać niewypełnione."}),
    [](const auto& info) { return std::string(info.param.field); });

}  // namespace
