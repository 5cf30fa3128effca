#include "eing/fGmlReport.h"

bool ShowGmlReportDialog(TMapDoc*, int32_t, const std::string&, const std::string&,
                         const std::function<void(const TIdArray&)>&,
                         const std::function<void(const TIdArray&)>&, const std::function<void()>&) {
    return false;
}
