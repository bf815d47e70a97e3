#pragma once
// COrvaneDoc: the conversion list as the program's one document. A plain
// holder of data: the form and the run read and change its members directly.
// New keeps the list, as the base's DeleteContents empties nothing.

#include "core/settings/conversion_list.h"
#include "platform/document.h"

class COrvaneDoc : public platform::CDocument, public core::ConversionList {
public:
    void Serialize(core::Archive& ar) override;

    // Saves as the base does; a saved list with names that Windows would read
    // as other names (characters without a code page 932 form) is then named
    // in a warning, since it opens here but not there.
    bool OnSaveDocument(const std::string& path) override;
};
