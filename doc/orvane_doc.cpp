#include "doc/orvane_doc.h"

#include "core/settings/settings_file.h"

void COrvaneDoc::Serialize(core::Archive& ar)
{
    if (ar.IsStoring())
        core::WriteConversionList(ar, *this);
    else
        core::ReadConversionList(ar, *this);
}
