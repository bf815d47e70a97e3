#include "res/icons.h"

namespace res {

QIcon AppIcon()
{
    QIcon icon;
    for (const char* size : {"48", "32", "16"})
        icon.addFile(QStringLiteral(":/orvane/icons/orvane-%1.png").arg(QLatin1String(size)));
    return icon;
}

}  // namespace res
