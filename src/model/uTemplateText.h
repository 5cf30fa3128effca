#pragma once
// Small text functions of the template shared across the system: layer lists, change-type lists,
// relation placeholders of field templates, field names versus expressions and E-ING profile versions.
#include <cstdint>
#include <string>
#include <string_view>

// "1, 3-5, !4, *": blanks ignored, ranges inclusive, an exclusion wins, no inclusion admits all.
bool LayerListMatches(int32_t layer, std::string_view list);
// Blanks removed from the list; an empty list or "*" contains everything, else exact membership.
bool CommaListContains(std::string_view value, std::string_view list);
bool ChangeTypeListMatches(std::string_view changeTypeId, std::string_view changeTypeGroup,
                           std::string_view list);

// The whole text is one "{parent:TABLE:FIELD}" or "{adjacent:TABLE:FIELD}" placeholder.
bool ParseRelationPlaceholder(std::string_view text, std::string& table, std::string& field);
bool IsGeobjIdPlaceholderFor(std::string_view text, std::string_view table);
bool HasGeobjIdPlaceholder(std::string_view text);
bool HasBracePlaceholder(std::string_view text);
bool IsFieldExpression(std::string_view text);

bool IsEingProfile(std::string_view text);
std::string EingProfileVersion(std::string_view text);
int CompareDottedNumbers(std::string_view a, std::string_view b);
