// The printouts of the samples register, one per "Pokazuj tylko:" item: `TRaport37` "Rejestr
// próbek" (all), `TRaport38` "Rejestr próbek chemicznych" (both A4 landscape, eight columns) and
// `TRaport39` "Rejestr próbek pyłu" (A4 portrait, the first six columns).
#pragma once

#include "kit/print/dataset_source.h"
#include "orders/register_printout.h"
#include "orders/samples_register.h"

namespace orders {

class SamplesPrintout : public RegisterPrintout {
    Q_OBJECT
protected:
    SamplesPrintout(QObject* owner, SamplesRegister& registerWindow, SampleKind kind);

private:
    kit::print::DatasetSource samples_;
};

class AllSamplesPrintout : public SamplesPrintout {
    Q_OBJECT
public:
    AllSamplesPrintout(QObject* owner, SamplesRegister& registerWindow);
    ~AllSamplesPrintout() override;
};

class ChemicalSamplesPrintout : public SamplesPrintout {
    Q_OBJECT
public:
    ChemicalSamplesPrintout(QObject* owner, SamplesRegister& registerWindow);
    ~ChemicalSamplesPrintout() override;
};

class DustSamplesPrintout : public SamplesPrintout {
    Q_OBJECT
public:
    DustSamplesPrintout(QObject* owner, SamplesRegister& registerWindow);
    ~DustSamplesPrintout() override;
};

inline AllSamplesPrintout* Raport37 = nullptr;
inline ChemicalSamplesPrintout* Raport38 = nullptr;
inline DustSamplesPrintout* Raport39 = nullptr;

}  // namespace orders
