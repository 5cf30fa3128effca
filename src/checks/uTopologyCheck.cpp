#include "checks/uTopologyCheck.h"

void RunTopologyCheck(TMapDoc&, const TCheckRule&, TCheckKind, double, TCheckIssueList&, bool) {}
