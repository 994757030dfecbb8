// `TRaport43`, `TRaport44` — the equipment labels in the format of the label settings: the label
// of the equipment window's current item, and one label for every item, one below the other.
#pragma once

#include "core/print_preview.h"
#include "kit/db/dataset.h"
#include "kit/print/dataset_source.h"
#include "lab/label_format.h"

class LabelPrintout : public PrintFrame {
    Q_OBJECT
public:
    ~LabelPrintout() override;

    kit::db::Table Table1;  // the label settings; the first record is the layout
    kit::db::Query Query1;  // the equipment data
    const LabelGeometry& LayoutData() const { return layout_; }

protected:
    // `single`: the item current in the equipment window at this moment; otherwise every item.
    LabelPrintout(QObject* owner, bool single);

private:
    kit::print::DatasetSource labels_;
    LabelGeometry layout_;
};

class SingleLabelPrintout : public LabelPrintout {
    Q_OBJECT
public:
    explicit SingleLabelPrintout(QObject* owner);
    ~SingleLabelPrintout() override;
};

class AllLabelsPrintout : public LabelPrintout {
    Q_OBJECT
public:
    explicit AllLabelsPrintout(QObject* owner);
    ~AllLabelsPrintout() override;
};

inline SingleLabelPrintout* Raport43 = nullptr;
inline AllLabelsPrintout* Raport44 = nullptr;
