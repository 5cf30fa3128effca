#pragma once
// The free helpers of the document queries (the queries themselves are TMapDoc methods of this
// unit, declared in uMapDoc.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TMapDoc;
class TTinEnt;

// Trimmed, with A-Z and the Hungarian accented capitals folded to lower case; accents stay.
std::string HuLowerTrim(const std::string& s);
// The code's text in the template's code list of that name; empty when either is missing.
std::string CodeCaption(const TMapDoc& doc, std::string_view listName, std::string_view code);

// The TIN names of a document counted for a TTinNameScope (uMapDoc.h): how many TINs hold each
// folded name, the name each TIN was counted under, and where the numbered names of a wish were
// found taken up to, which holds while no name is given up.
class TTinNameIndex {
public:
    explicit TTinNameIndex(const TMapDoc& doc);
    bool Used(const std::string& folded, const TTinEnt* skip) const;
    void Note(const TTinEnt* tin);
    void Forget(const TTinEnt* tin);

    std::unordered_map<std::string, int64_t> NextNumber;

private:
    std::unordered_map<std::string, int64_t> Count;
    std::unordered_map<const TTinEnt*, std::string> NameOf;
};
