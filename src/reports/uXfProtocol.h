#pragma once
// The protocol of a plane transformation as a report table: its report lines and every point pair
// with its residuals, for the clipboard and the report files.
#include "construct/uPlaneXform.h"
#include "reports/uReportTable.h"

#include <memory>
#include <string>

// "Síkbeli transzformáció jegyzőkönyve", dated from the model's clock; empty source or target
// texts leave their rows out.
std::unique_ptr<TReportTable> BuildTransformProtocol(const TXfParams& params, const TXfStats& stats,
                                                     const TXfPairs& pairs, const std::string& sourceText,
                                                     const std::string& targetText);
