#pragma once
// COrvaneDoc: the conversion list as the program's one document. A plain
// holder of data: the form and the run read and change its members directly.
// New keeps the list, as the base's DeleteContents empties nothing.

#include "core/settings/conversion_list.h"
#include "platform/document.h"

class COrvaneDoc : public platform::CDocument, public core::ConversionList {
public:
    void Serialize(core::Archive& ar) override;
};
