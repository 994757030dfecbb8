// `TForm148` — the window "Eksportuj "Rejestr próbek".": the samples register as the window holds
// it, written from the fragment family of the "Pokazuj tylko:" item chosen when it opened.
#pragma once

#include "core/rtf_export_window.h"
#include "orders/samples_register.h"

namespace orders {

// The export's text of a sampling time: the general number form, "---" for 0 or empty.
QString SamplingTimeRtf(const QVariant& time);

class SamplesRegisterExport : public RtfExportWindow {
    Q_OBJECT
public:
    SamplesRegisterExport(SamplesRegister& registerWindow, SampleKind kind, QWidget* parent = nullptr);
    ~SamplesRegisterExport() override;

    RtfDocument Dokument();

private:
    SamplesRegister& registerWindow_;
    SampleKind kind_;
};

inline SamplesRegisterExport* Form148 = nullptr;

}  // namespace orders
