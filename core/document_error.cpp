#include "core/document_error.h"
