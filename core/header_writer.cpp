#include "core/header_writer.h"
