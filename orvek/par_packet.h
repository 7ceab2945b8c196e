// Par: the parameter packet, a compact JSON text built one parameter at a time.
//   after Initialize:            {"par":{}}
//   after Initialize, Add x2:    {"par":[{"value":"V1","type":T1},{"value":"V2","type":T2}]}
//   before any Initialize/Add:   {}
// Values are GBK texts written as they are; only ", \, and control characters are escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvek {

class Par {
public:
    void Initialize();
    void Add(std::string_view value, int type);
    std::string GetCode() const;

private:
    struct Element {
        std::string value;
        int type;
    };
    bool hasPar_ = false;  // false: the document is still the empty object {}
    std::vector<Element> elements_;
};

// value as a JSON string, quotes included: ", \ and \b \f \n \r \t escaped, other control
// characters as \u00xx (lower-case hex); GBK characters (lead byte + trail byte) pass whole,
// even when the trail byte is 0x5C, the code of a backslash.
std::string JsonString(std::string_view value);

}  // namespace orvek
