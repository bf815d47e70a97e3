#include "doc/orvane_doc.h"
