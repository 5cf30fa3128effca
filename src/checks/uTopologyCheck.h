#pragma once
// The topology kinds (vertex without point, overlap, gap, polygon matches, uncovered part,
// contained point, point in polygon, vertex, crossing, attachment, near point) between the objects
// of one or two layer lists.
#include "checks/uCheckKinds.h"

class TMapDoc;

// The topology checks are not built yet: a rule of these kinds gives no finding.
void RunTopologyCheck(TMapDoc& doc, const TCheckRule& rule, TCheckKind kind, double tolerance,
                      TCheckIssueList& issues, bool onlySelected);
