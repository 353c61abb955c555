#include "report/ReportPane.h"
